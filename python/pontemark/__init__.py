"""Pontemark culvert hydraulics from Python.

run(project)        the results of one project, as ``pontemark-cli run --json`` gives them
curve(project, ...) the performance curve, as ``pontemark-cli curve --json`` gives it
batch(rows, jobs=N) many culverts at once, a data frame as ``batch --csv`` writes it
inlets()            the inlet types of the inlet-control equations
columns()           the inventory columns that set a project's data

A project is the path of a project file or a mapping with the inventory's column names
(``{"shape": "round", "culvert_rise": 1.2, ...}``); values are SI. A failure raises
pontemark.Error with the title and message the command line reports.
"""

import json
import os
from collections.abc import Mapping

from . import _pontemark as _pm

__all__ = ["Error", "run", "curve", "batch", "inlets", "columns"]


class Error(Exception):
    """A project that could not be read, checked or calculated.

    title and message are those of the command line ("Input Error", "Column 'manning_n':
    'x' is not a number"); count is the number of input errors (0 when a calculation
    failed); cause, when there is one, is the exception behind it (an OSError of a file
    that could not be opened, the error that ended a calculation) and is also __cause__.
    """

    def __init__(self, title, message, count=0, cause=None):
        super().__init__(f"{title}: {message}")
        self.title = title
        self.message = message
        self.count = count
        self.cause = cause


def _file_cause(path):
    try:
        with open(path, "rb"):
            return None
    except OSError as e:
        return e


def _result(text, path=None):
    value = json.loads(text)
    error = value.get("error") if isinstance(value, dict) else None
    if error is None:
        return value
    cause = None
    if "cause" in error:
        cause = RuntimeError(error["cause"])
    elif path is not None and error["title"] == "File Error":
        cause = _file_cause(path)
    raise Error(error["title"], error["message"], error["count"], cause) from cause


def _choices(method, inlet):
    return _pm.choices(method, inlet)


def _has_id(names, columns=""):
    return _pm.gives_id([str(n) for n in names], columns or "")


def _row(project, columns=None):
    names = [str(k) for k in project]
    values = list(project.values())
    if not _has_id(names, columns):
        names.append("id")
        values.append("")
    return names, values


def _path(project):
    if isinstance(project, (str, os.PathLike)):
        return os.fspath(project)
    if not isinstance(project, Mapping):
        raise TypeError("a project is a file path or a mapping of inventory columns, not "
                        + type(project).__name__)
    return None


def run(project, *, method=None, inlet=None, columns=None):
    """Calculates one project; returns the object of ``run --json`` as a dict.

    method ("specified" or "refined") and inlet (a code of inlets(), or "rating") override
    the project's own choices, as the command-line options do; columns is the path of a
    column map (``batch --columns``) that a mapping's keys are read through.
    """
    choices = _choices(method, inlet)
    path = _path(project)
    if path is not None:
        return _result(_pm.run_file(path, choices), path)
    columns = os.fspath(columns) if columns else ""
    names, values = _row(project, columns)
    return _result(_pm.run_row(names, values, choices, columns))


def curve(project, q_from, q_to, points, *, method=None, inlet=None):
    """The performance curve from discharge q_from to q_to (m3/s) at points equal steps
    (2 to 200); returns the object of ``curve --json`` as a dict. method and inlet as for run."""
    choices = _choices(method, inlet)
    path = _path(project)
    if path is not None:
        return _result(_pm.curve_file(path, float(q_from), float(q_to), int(points), choices), path)
    names, values = _row(project)
    return _result(_pm.curve_row(names, values, float(q_from), float(q_to), int(points), choices))


def _column(series):
    kind = series.dtype.kind
    if kind == "f":
        return ("f", series.to_numpy(dtype="float64"))
    if kind in "iu":
        return ("i", series.to_numpy(dtype="int64"))
    values = series.astype(object)
    return ("o", values.where(series.notna(), None).tolist())


def batch(rows, *, jobs=None, method=None, inlet=None, columns=None):
    """Calculates every row of an inventory on jobs threads (default: one per core).

    rows is a pandas DataFrame or an iterable of mappings, with the inventory's column
    names (or those a column map, the path columns, reads as ours); a row without an id takes
    its index label. Returns a DataFrame with the columns
    of ``batch --csv``: the id and every other input column (as given), then one row per
    discharge of the results, or a single row with the error of a row that failed.
    """
    import pandas as pd

    frame = rows if isinstance(rows, pd.DataFrame) else pd.DataFrame.from_records(list(rows))
    names = [str(c) for c in frame.columns]
    series = [frame.iloc[:, k] for k in range(len(names))]
    columns = os.fspath(columns) if columns else ""
    if not _has_id(names, columns):
        names.append("id")
        series.append(pd.Series(frame.index, index=frame.index))
    out = _pm.batch(names, [_column(s) for s in series], len(frame), jobs or 0, _choices(method, inlet), columns)
    if "error" in out:
        _result(out["error"], columns or None)
    place = out["place"]
    lead = pd.concat([series[k].iloc[place].reset_index(drop=True) for k in out["lead"]], axis=1)
    results = pd.DataFrame({k: column for k, column in enumerate(out["results"])}, index=lead.index)
    table = pd.concat([lead, results], axis=1)
    table.columns = out["names"]
    return table


def inlets():
    """The inlet types: a list of {"code", "shape", "description"}, as ``inlets --json``."""
    return json.loads(_pm.inlets())["inlets"]


def columns():
    """The inventory columns that set a project's data: a list of (name, meaning)."""
    return _pm.columns()
