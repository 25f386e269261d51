"""The Python module against the command line of the same build: the same structures, the
same numbers, the same errors."""

import csv
import io
import json
import math
import os
import subprocess
import threading
import time
import unittest

import pandas as pd

import pontemark

SOURCE = os.environ["PM_SOURCE_DIR"]
CLI = os.environ["PM_CLI_EXE"]
EXAMPLES = os.path.join(SOURCE, "examples")
INVENTORY = os.path.join(EXAMPLES, "inventories", "road-culverts.csv")
REGRESSION = os.path.join(SOURCE, "tests", "regression")


def cli(*args, stdin=None):
    done = subprocess.run([CLI, *args], input=stdin, capture_output=True, check=False)
    return done.returncode, done.stdout.decode()


def inventory_rows():
    with open(INVENTORY, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def mixed_inventory(copies):
    """The shipped inventory repeated, each copy with its own ids and a length nudged in
    its 15th digit, then rows that fail: a cell that is no number, a discharge after a gap
    and a project that fails its input check."""
    rows = []
    for k in range(copies):
        for r in inventory_rows():
            r = dict(r)
            r["id"] = f"{r['id']}#{k}"
            if r.get("crossing_id"):
                r["crossing_id"] = f"{r['crossing_id']}#{k}"
            r["culvert_length"] = repr(float(r["culvert_length"]) + k * 1.0e-12)
            rows.append(r)
    bad = dict(inventory_rows()[0])
    rows.append({**bad, "id": "007", "manning_n": "n/a"})
    rows.append({**bad, "id": "gap", "discharge_1": "", "discharge_2": "1"})
    rows.append({**bad, "id": "short", "culvert_length": "0"})
    return rows


def csv_text(rows):
    out = io.StringIO()
    w = csv.DictWriter(out, fieldnames=list(rows[0]), lineterminator="\n")
    w.writeheader()
    w.writerows(rows)
    return out.getvalue()


class RunTest(unittest.TestCase):
    def test_every_regression_and_example_project_as_run_json_gives_it(self):
        names = sorted(os.listdir(os.path.join(REGRESSION, "projects")))
        projects = [(os.path.join(REGRESSION, "projects", n), n[:-4]) for n in names]
        projects += [(os.path.join(EXAMPLES, n), "example-" + n[:-4])
                     for n in sorted(os.listdir(EXAMPLES)) if n.endswith(".csv")]
        failures = 0
        for path, name in projects:
            with open(os.path.join(REGRESSION, "expected", name + ".json"), encoding="utf-8") as f:
                expected = json.load(f)["run"]["output"]
            with self.subTest(name):
                if "error" not in expected:
                    self.assertEqual(pontemark.run(path), expected)
                    continue
                failures += 1
                with self.assertRaises(pontemark.Error) as raised:
                    pontemark.run(path)
                e = raised.exception
                self.assertEqual((e.title, e.message, e.count),
                                 (expected["error"]["title"], expected["error"]["message"],
                                  expected["error"]["count"]))
                self.assertEqual(str(e), f"{e.title}: {e.message}")
        self.assertGreater(failures, 0)

    def test_a_mapping_runs_as_the_project_file_of_the_same_data(self):
        frame = pd.read_csv(INVENTORY)
        for text_row, (_, typed_row) in zip(inventory_rows(), frame.iterrows()):
            if text_row.get("crossing_id"):
                continue  # a row of a crossing's barrel groups: a batch gathers them into one project
            with self.subTest(text_row["id"]):
                expected = pontemark.run(os.path.join(EXAMPLES, text_row["id"] + ".csv"))
                # a row holds one design: that of a project of variants is its first variant,
                # whose object the file's run gives ahead of the list of every variant
                expected.pop("variants", None)
                self.assertEqual(pontemark.run(text_row), expected)
                # Numbers and NaN as pandas reads them, no id at all.
                typed = {k: v for k, v in typed_row.items() if k != "id"}
                self.assertEqual(pontemark.run(typed), expected)

    def test_method_and_inlet_override_the_projects_own(self):
        path = os.path.join(EXAMPLES, "round-mild-given-tw.csv")
        for method, inlet, args in [("refined", None, ["--method", "refined"]),
                                    (None, "RC-GR-HW", ["--inlet", "RC-GR-HW"]),
                                    ("refined", "rating", ["--method", "refined", "--inlet", "rating"])]:
            with self.subTest(method=method, inlet=inlet):
                _, out = cli("run", path, "--json", *args)
                self.assertEqual(pontemark.run(path, method=method, inlet=inlet), json.loads(out))
        with self.assertRaises(ValueError):
            pontemark.run(path, method="exact")

    def test_errors_carry_title_message_count_and_cause(self):
        with self.assertRaises(pontemark.Error) as raised:
            pontemark.run(os.path.join(SOURCE, "no-such-project.csv"))
        e = raised.exception
        self.assertEqual((e.title, e.count), ("File Error", 1))
        self.assertIsInstance(e.cause, FileNotFoundError)
        self.assertIs(e.__cause__, e.cause)

        row = dict(inventory_rows()[0], manning_n="0,013")
        with self.assertRaises(pontemark.Error) as raised:
            pontemark.run(row)
        e = raised.exception
        self.assertEqual((e.title, e.message, e.count, e.cause),
                         ("Input Error", "Column 'manning_n': '0,013' is not a number", 1, None))

        with self.assertRaises(TypeError):
            pontemark.run(42)


class CurveAndListsTest(unittest.TestCase):
    def test_curve_of_a_file_and_of_its_inventory_row_as_curve_json(self):
        path = os.path.join(EXAMPLES, "crossing-three-pipes-road.csv")
        _, out = cli("curve", path, "--from", "1", "--to", "20", "--points", "12", "--json")
        expected = json.loads(out)
        self.assertEqual(pontemark.curve(path, 1, 20, 12), expected)
        row = next(r for r in inventory_rows() if r["id"] == "crossing-three-pipes-road")
        self.assertEqual(pontemark.curve(row, 1.0, 20.0, 12), expected)
        _, out = cli("curve", path, "--from", "1", "--to", "20", "--points", "12", "--json", "--method", "refined")
        self.assertEqual(pontemark.curve(row, 1, 20, 12, method="refined"), json.loads(out))
        self.assertNotEqual(json.loads(out), expected)
        with self.assertRaises(pontemark.Error) as raised:
            pontemark.curve(path, 1, 20, 1)
        self.assertEqual(raised.exception.title, "Input Error")

    def test_a_curve_on_a_local_datum_is_reported_on_it(self):
        pipe = {"shape": "round", "culvert_rise": 0.9, "us_invert_elev": 0.2, "ds_invert_elev": 0.0,
                "culvert_length": 20, "manning_n": 0.012, "entrance_loss_coeff": 0.5, "exit_loss_coeff": 1,
                "tailwater_method": "given", "discharge_1": 0.4, "tailwater_elev_1": -0.1}
        high = dict(pipe, us_invert_elev=100.2, ds_invert_elev=100, tailwater_elev_1=99.9)
        for local, raised in zip(pontemark.curve(pipe, 0.1, 1.5, 5)["points"], pontemark.curve(high, 0.1, 1.5, 5)["points"]):
            self.assertAlmostEqual(local["headwater_elev"], raised["headwater_elev"] - 100, places=9)
            self.assertAlmostEqual(local["tailwater_elev"], raised["tailwater_elev"] - 100, places=9)

    def test_inlets_and_columns(self):
        _, out = cli("inlets", "--json")
        self.assertEqual(pontemark.inlets(), json.loads(out)["inlets"])
        names = [name for name, _ in pontemark.columns()]
        header = next(csv.reader(open(INVENTORY, encoding="utf-8")))
        # Every column of the shipped inventory but the two passed through sets data (crossing_id
        # gathers rows into one crossing).
        self.assertEqual(sorted(set(header) - set(names)), ["crossing_id", "owner", "road"])


class BatchTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.rows = mixed_inventory(3)
        code, out = cli("batch", "--inventory", "-", "--csv", "--jobs", "3",
                        stdin=csv_text(cls.rows).encode())
        assert code == 0
        cls.expected = pd.read_csv(io.StringIO(out), dtype=str, keep_default_na=False)

    def assert_as_command_line(self, table, expected=None):
        expected = self.expected if expected is None else expected
        self.assertEqual(list(table.columns), list(expected.columns))
        self.assertEqual(len(table), len(expected))
        for name in expected.columns:
            got = ["" if isinstance(v, float) and math.isnan(v) else v for v in table[name]]
            want = list(expected[name])
            if table[name].dtype.kind == "f":
                want = [float(v) if v != "" else "" for v in want]
            else:
                got = [str(v) for v in got]
            self.assertEqual(got, want, name)

    def test_a_frame_and_records_give_what_batch_csv_gives_on_any_threads(self):
        frame = pd.DataFrame(self.rows)
        for jobs in (1, 4):
            with self.subTest(jobs=jobs):
                self.assert_as_command_line(pontemark.batch(frame, jobs=jobs))
        self.assert_as_command_line(pontemark.batch(iter(self.rows), jobs=2))
        # Typed columns (reals, NaN, whole numbers) as pandas reads the same text.
        typed = pd.read_csv(io.StringIO(csv_text(self.rows)), dtype={"id": str}, keep_default_na=False,
                            na_values=[""])
        self.assertEqual(typed["culvert_length"].dtype.kind, "f")
        self.assert_as_command_line(pontemark.batch(typed, jobs=3))

    def test_input_columns_lead_with_their_values_and_types(self):
        frame = pd.DataFrame({
            "shape": ["round", "round", "round"],
            "culvert_rise": [1.2, 1.2, 0.9],
            "us_invert_elev": [100.36, 100.36, 50.2],
            "ds_invert_elev": [100.3, 100.3, 50.0],
            "culvert_length": [30, 30, 20],
            "manning_n": [0.013, 0.013, 0.012],
            "entrance_loss_coeff": [0.5, 0.5, 0.5],
            "exit_loss_coeff": [1, 1, 1],
            "tailwater_method": ["given"] * 3,
            "discharge_1": [0.5, float("nan"), 0.4],
            "discharge_2": [1.0, float("nan"), float("nan")],
            "tailwater_elev_1": [100.75, float("nan"), 50.5],
            "tailwater_elev_2": [100.95, float("nan"), float("nan")],
            "owner_code": [17, 18, 19],
        }, index=["C-1", "C-2", "C-3"])
        table = pontemark.batch(frame)
        self.assertEqual(list(table.columns[:2]), ["id", "owner_code"])
        # C-2 has no discharge: a capacity row, one row per answer.
        self.assertEqual(list(table["id"]), ["C-1", "C-1", "C-2", "C-2", "C-2", "C-3"])
        self.assertEqual(list(table["owner_code"]), [17, 17, 18, 18, 18, 19])
        self.assertEqual(table["owner_code"].dtype.kind, "i")
        self.assertEqual(list(table["discharge"]), [1, 2, "hw_rise_1.0", "hw_rise_1.2", "hw_rise_1.5", 1])
        capacity = pontemark.run(frame.iloc[1].to_dict())["capacity"]
        self.assertEqual(list(table["q"].iloc[2:5]), [capacity[k]["q"] for k in ("hw_rise_1.0", "hw_rise_1.2", "hw_rise_1.5")])
        first = pontemark.run(frame.iloc[0].to_dict())["discharges"]
        self.assertEqual(list(table["headwater_elev"].iloc[:2]), [d["headwater_elev"] for d in first])

    def test_a_column_map_reads_a_survey_as_the_command_line_does(self):
        survey = os.path.join(EXAMPLES, "inventories", "naacc-survey.csv")
        columns = os.path.join(EXAMPLES, "inventories", "naacc-columns.csv")
        code, out = cli("batch", "--inventory", survey, "--columns", columns, "--csv")
        self.assertEqual(code, 0)
        expected = pd.read_csv(io.StringIO(out), dtype=str, keep_default_na=False)
        frame = pd.read_csv(survey, keep_default_na=False, na_values=[""])
        self.assert_as_command_line(pontemark.batch(frame, columns=columns, jobs=2), expected)
        row = frame.iloc[0].to_dict()
        capacity = pontemark.run(row, columns=columns)["capacity"]
        self.assertEqual(list(capacity), ["allowable_headwater", "hw_rise_1.0", "hw_rise_1.2", "hw_rise_1.5"])
        with self.assertRaises(pontemark.Error) as raised:
            pontemark.batch(frame, columns=os.path.join(SOURCE, "no-such-map.csv"))
        self.assertIsInstance(raised.exception.cause, FileNotFoundError)

    def test_an_unusable_header_raises(self):
        with self.assertRaises(pontemark.Error) as raised:
            pontemark.batch([{"id": "a", "Shape": "round", "shape ": "box"}])
        self.assertEqual(raised.exception.title, "Input Error")
        self.assertIn("'shape' is named twice", raised.exception.message)

    def test_the_engine_runs_without_the_gil(self):
        # A Python thread keeps running while the extension calculates: the longest pause
        # between its steps is a small part of the calculation. Holding the GIL, the
        # extension would stop it from the start of the calculation to its end.
        frame = pd.DataFrame(mixed_inventory(100))
        steps, call = [], []
        stop = threading.Event()
        extension_batch = pontemark._pm.batch

        def timed(*args):
            call.append(time.perf_counter())
            try:
                return extension_batch(*args)
            finally:
                call.append(time.perf_counter())

        def tick():
            while not stop.is_set():
                steps.append(time.perf_counter())

        ticker = threading.Thread(target=tick)
        pontemark._pm.batch = timed
        try:
            ticker.start()
            pontemark.batch(frame, jobs=1)
        finally:
            pontemark._pm.batch = extension_batch
            stop.set()
            ticker.join()
        start, end = call
        moments = [start] + [t for t in steps if start < t < end] + [end]
        self.assertLess(max(b - a for a, b in zip(moments, moments[1:])), (end - start) / 2)

if __name__ == "__main__":
    unittest.main()
