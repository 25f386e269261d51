"""The Dask example of the README: an inventory split over a local cluster gives the results
of one batch."""

import importlib.util
import io
import os
import sys
import unittest

import pandas as pd
from dask.distributed import Client, LocalCluster

import pontemark

sys.path.insert(0, os.path.dirname(__file__))
from test_module import csv_text, mixed_inventory  # noqa: E402

SOURCE = os.environ["PM_SOURCE_DIR"]


def example():
    found = importlib.util.spec_from_file_location(
        "dask_inventory", os.path.join(SOURCE, "examples", "python", "dask_inventory.py"))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


class DaskTest(unittest.TestCase):
    def test_partitions_on_a_local_cluster_give_one_batch(self):
        inventory = pd.read_csv(io.StringIO(csv_text(mixed_inventory(4))), dtype={"id": str})
        at_once = pontemark.batch(inventory)
        with LocalCluster(n_workers=2, threads_per_worker=2, processes=True,
                          dashboard_address=None) as cluster, Client(cluster):
            on_cluster = example().batch_on_cluster(inventory, partitions=5)
        # the 76 result rows of the shipped inventory (its discharges, the rows of a further
        # barrel group's barrel, the crossings' design floods and capacity answers) and 3 failed rows
        self.assertEqual(len(at_once), 4 * 76 + 3)
        pd.testing.assert_frame_equal(on_cluster, at_once, check_dtype=False)


if __name__ == "__main__":
    unittest.main()
