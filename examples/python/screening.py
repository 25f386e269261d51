# Screening the shipped inventory from Python, cell by cell as in a notebook.
# Run it from the top of the source tree with the module of a build on the path:
#     PYTHONPATH=build/python python3 examples/python/screening.py

# %% Read the inventory and calculate every culvert on all cores.
import pandas as pd

import pontemark

inventory = pd.read_csv("examples/inventories/road-culverts.csv", dtype={"id": str})
results = pontemark.batch(inventory)

# %% One row per discharge; the input columns (id, road, owner) lead.
print(results[["id", "road", "q", "headwater_elev", "velocity_ds", "flow_type"]].to_string(index=False))

# %% The highest headwater of each culvert, against its road.
worst = results.loc[results.groupby("id")["headwater_elev"].idxmax()]
print(worst[["id", "road", "q", "headwater_elev", "freeboard"]].to_string(index=False))

# %% Culverts whose outlet velocity passes 3 m/s at any discharge.
fast = results[results["velocity_ds"] > 3.0]
print(sorted(fast["id"].unique()))

# %% One culvert in detail: the object of `pontemark-cli run --json`.
crossing = pontemark.run("examples/crossing-three-pipes-road.csv")
print(crossing["capacity"])

# %% A project from a dictionary of inventory columns, with its performance curve.
pipe = {"shape": "round", "culvert_rise": 0.9, "us_invert_elev": 50.2, "ds_invert_elev": 50.0,
        "culvert_length": 20, "manning_n": 0.012, "entrance_loss_coeff": 0.5, "exit_loss_coeff": 1,
        "tailwater_method": "given", "discharge_1": 0.4, "tailwater_elev_1": 50.5}
print(pontemark.run(pipe)["discharges"][0]["headwater_elev"])
curve = pd.DataFrame(pontemark.curve(pipe, 0.1, 1.5, 8)["points"])
print(curve[["discharge", "headwater_elev", "outlet_velocity", "flow_type"]].to_string(index=False))

# %% A bad cell names its column and value.
try:
    pontemark.run({**pipe, "manning_n": "0,012"})
except pontemark.Error as e:
    print(e.title, "-", e.message)
