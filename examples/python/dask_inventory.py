# The shipped inventory split over a Dask cluster, one pontemark.batch per partition; the
# results are those of one batch over the whole inventory.
#     PYTHONPATH=build/python python3 examples/python/dask_inventory.py
import dask.dataframe as dd
import pandas as pd
from dask.distributed import Client, LocalCluster

import pontemark


def batch_on_cluster(inventory, partitions):
    """pontemark.batch over the partitions of the inventory, on the cluster of the current
    client; one row per discharge, in the order of the inventory."""
    # The rows of one crossing (consecutive rows of one crossing_id) stay in one partition:
    # they are indexed by a running number of the crossings, which partitions never split.
    if "crossing_id" in inventory.columns:
        key = inventory["crossing_id"].fillna("").astype(str)
        starts = (key == "") | (key != key.shift())
        inventory = inventory.set_index(starts.cumsum().rename(None))
    split = dd.from_pandas(inventory, npartitions=partitions, sort=True)
    # Each partition on one thread of its worker: the cluster gives the parallelism.
    meta = pontemark.batch(inventory.head(1)).iloc[:0]
    results = split.map_partitions(pontemark.batch, jobs=1, meta=meta).compute()
    return results.reset_index(drop=True)


if __name__ == "__main__":
    inventory = pd.read_csv("examples/inventories/road-culverts.csv", dtype={"id": str})
    with LocalCluster(n_workers=2, threads_per_worker=2, dashboard_address=None) as cluster, Client(cluster):
        on_cluster = batch_on_cluster(inventory, partitions=4)
    at_once = pontemark.batch(inventory)
    pd.testing.assert_frame_equal(on_cluster, at_once, check_dtype=False)
    print(f"{len(on_cluster)} result rows, the same as one batch")
