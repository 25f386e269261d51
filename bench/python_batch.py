"""Times pontemark.batch in this process for bench_python_batch: reads the inventory once,
warms up, then prints the seconds of one batch over a data frame and of one over the same
rows as a list of dicts.

    python_batch.py INVENTORY JOBS
"""
import sys
import time

import pandas as pd

import pontemark

inventory, jobs = sys.argv[1], int(sys.argv[2])
frame = pd.read_csv(inventory, dtype={"id": str})
records = frame.to_dict("records")
pontemark.batch(frame.head(50), jobs=jobs)

start = time.perf_counter()
pontemark.batch(frame, jobs=jobs)
middle = time.perf_counter()
pontemark.batch(records, jobs=jobs)
end = time.perf_counter()
print(middle - start, end - middle)
