// The Python module `pontemark._pontemark`: the calculations of the command line, called
// with Python values. The package's __init__.py turns what it returns into dictionaries and
// data frames and its errors into exceptions. Every calculation runs without the GIL.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <sstream>
#include <thread>

#include <fstream>

#include "batch.h"
#include "cli_messages.h"
#include "column_map.h"
#include "csv.h"
#include "inventory.h"
#include "messages.h"
#include "report.h"
#include "results_csv.h"
#include "table_rows.h"

namespace py = pybind11;

namespace {

// The object of a failure as `run --json` prints it; cause, when given, is the exception
// that ended the calculation.
std::string ErrorText(const std::string& title, const std::string& message, int count,
                      const std::string& cause = {})
{
    nlohmann::ordered_json j;
    j["error"]["title"] = title;
    j["error"]["message"] = message;
    j["error"]["count"] = count;
    if (!cause.empty()) j["error"]["cause"] = cause;
    return pm::JsonText(j);
}

// Runs f, whose result is JSON text; an exception it lets through becomes the Program Error
// of the command line, with its text as the cause.
template <class F>
std::string Guard(F f)
{
    std::string what;
    try {
        return f();
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown error";
    }
    return ErrorText(pm::ProgramErrorTitle, pm::ProgramErrorMessage(what), 0, what);
}

pm::RunChoices Choices(const std::optional<std::string>& method, const std::optional<std::string>& inlet)
{
    pm::RunChoices c;
    if (method) {
        if (*method == "specified") c.method = pm::CalcMethod::Specified;
        else if (*method == "refined") c.method = pm::CalcMethod::Refined;
        else throw py::value_error("method must be 'specified' or 'refined', not '" + *method + "'");
    }
    if (inlet) c.inlet = *inlet == "rating" ? std::string() : *inlet;
    return c;
}

// A Python value as an inventory cell: None and NaN empty, a real in its shortest text,
// any other value as str() gives it.
std::string CellText(py::handle v)
{
    if (v.is_none()) return {};
    if (PyFloat_Check(v.ptr())) return pm::RealCell(PyFloat_AsDouble(v.ptr()));
    if (PyUnicode_Check(v.ptr())) return v.cast<std::string>();
    return py::str(v).cast<std::string>();
}

std::vector<std::string> CellTexts(const py::sequence& values)
{
    std::vector<std::string> cells;
    cells.reserve(values.size());
    for (py::handle v : values) cells.push_back(CellText(v));
    return cells;
}

// The project of one row with our column names; false, with the failure's JSON text, when
// the names or a cell do not fit.
bool RowProject(const std::vector<std::string>& names, const std::vector<std::string>& cells, pm::Project& prj,
                pm::InventoryRowPlan& plan, std::string& failure)
{
    pm::InventoryLayout layout;
    std::string why;
    if (!pm::ReadInventoryHeader(names, layout, why) || !pm::ProjectFromInventoryRow(layout, cells, prj, why, &plan)) {
        failure = ErrorText(pm::InputErrorTitle, why, 1);
        return false;
    }
    return true;
}

// The column map of a path (none for an empty one); false, with the failure's JSON text, when
// it cannot be read.
bool LoadMap(const std::string& path, pm::ColumnMap& map, std::string& failure)
{
    if (path.empty()) return true;
    std::ifstream in(path, std::ios::binary);
    std::string why;
    if (!in) {
        failure = ErrorText(pm::FileErrorTitle, pm::ListOrInventoryUnreadableMessage(path, pm::SystemErrorText(errno)), 1);
        return false;
    }
    if (!pm::ReadColumnMap(in, map, why)) {
        failure = ErrorText(pm::InputErrorTitle, pm::ColumnMapMessage(path, why), 1);
        return false;
    }
    return true;
}

std::string RunFile(const std::string& path, const pm::RunChoices& choices)
{
    py::gil_scoped_release nogil;
    return Guard([&] {
        pm::ProjectRun run;
        pm::RunProjectFile(path, run, choices);
        return pm::RunJsonText(run);
    });
}

std::string RunRow(const std::vector<std::string>& names, const py::sequence& values, const pm::RunChoices& choices,
                   const std::string& mapPath)
{
    const std::vector<std::string> cells = CellTexts(values);
    py::gil_scoped_release nogil;
    return Guard([&] {
        pm::ColumnMap map;
        std::string why;
        if (!LoadMap(mapPath, map, why)) return why;
        pm::InventoryLayout layout;
        if (!pm::ReadInventoryHeader(names, layout, why, mapPath.empty() ? nullptr : &map))
            return ErrorText(pm::InputErrorTitle, why, 1);
        pm::ProjectRun run;
        pm::RunInventoryRow(layout, cells, {}, choices, run);
        return pm::RunJsonText(run);
    });
}

std::string CurveFile(const std::string& path, double from, double to, int points, const pm::RunChoices& choices)
{
    py::gil_scoped_release nogil;
    return Guard([&] { return pm::CurveCommand(path, from, to, points, pm::CurveFormat::Json, choices).out; });
}

std::string CurveRow(const std::vector<std::string>& names, const py::sequence& values, double from, double to,
                     int points, const pm::RunChoices& choices)
{
    const std::vector<std::string> cells = CellTexts(values);
    py::gil_scoped_release nogil;
    return Guard([&] {
        pm::Project prj;
        pm::InventoryRowPlan plan;
        std::string failure;
        if (!RowProject(names, cells, prj, plan, failure)) return failure;
        pm::ApplyRunChoices(prj, choices);
        return pm::CurveOutcome(prj, from, to, points, pm::CurveFormat::Json, plan.datum).out;
    });
}

// The cells of result rows packed into bytes as they come, for the columns of a data frame:
// a tag per cell ('T' text with its length, 'N' a real, 'I' a whole number, 'E' empty) and
// 'R' at the end of each row.
class PackedCells final : public pm::ResultCells {
public:
    explicit PackedCells(std::string& out) : out_(out) {}
    void Text(const std::string& text) override
    {
        out_ += 'T';
        Put(static_cast<std::uint32_t>(text.size()));
        out_ += text;
    }
    void Number(double v) override
    {
        if (!std::isfinite(v)) return Empty(1);
        out_ += 'N';
        Put(v);
    }
    void Integer(long long v) override
    {
        out_ += 'I';
        Put(static_cast<std::int64_t>(v));
    }
    void Empty(std::size_t cells) override { out_.append(cells, 'E'); }
    void End() override { out_ += 'R'; }

private:
    template <class T>
    void Put(T v)
    {
        char b[sizeof v];
        std::memcpy(b, &v, sizeof v);
        out_.append(b, sizeof v);
    }
    std::string& out_;
};

// The rows of a table, each led by its place (0 ..) as a whole number.
class TableSource : public pm::BatchSource {
public:
    TableSource(pm::InventoryLayout layout, std::unique_ptr<pm::TableRows> rows, const pm::RunChoices& choices,
                pm::CsvLayout csv)
        : layout_(std::move(layout)), rows_(std::move(rows)), choices_(choices), csv_(csv)
    {
    }

    bool Next(pm::BatchJob& job) override
    {
        return gather_.Next(job, [this](pm::BatchJob& row) {
            if (!rows_->Next(row.cells, row.error)) return false;
            row.file = std::to_string(rows_->Row());
            return true;
        });
    }

    pm::BatchResult Result(const pm::BatchJob& job, pm::BatchFormat) const override
    {
        pm::ProjectRun run;
        pm::RunInventoryJob(layout_, job, choices_, run);
        pm::BatchResult r;
        r.failed = run.exitCode != pm::ExitSuccess;
        PackedCells cells(r.text);
        pm::WriteResultRows({job.file}, run, cells, csv_);
        return r;
    }

    std::string CsvHeader() const override { return {}; }

private:
    pm::InventoryLayout layout_;
    std::unique_ptr<pm::TableRows> rows_;
    pm::RunChoices choices_;
    pm::CsvLayout csv_;  // the columns of `batch --csv` of the same rows
    pm::CrossingRowGatherer gather_{layout_};
};

// One column of the results as its cells came.
struct ResultColumn {
    enum Kind : unsigned char { Blank, Real, Whole, Word };
    std::vector<Kind> kind;
    std::vector<double> real;
    std::vector<std::int64_t> whole;
    std::vector<std::string> word;
};

// Unpacks the rows of PackedCells into columns (the first, the row's place, as whole numbers).
std::vector<ResultColumn> Unpack(const std::string& packed, std::size_t columns, std::vector<std::int64_t>& place)
{
    std::vector<ResultColumn> out(columns);
    std::size_t at = 0, column = 0;
    auto take = [&](auto& v) {
        std::memcpy(&v, packed.data() + at, sizeof v);
        at += sizeof v;
    };
    while (at < packed.size()) {
        const char tag = packed[at++];
        if (tag == 'R') {
            column = 0;
            continue;
        }
        if (column == 0) {  // the place, written as text
            std::uint32_t n = 0;
            take(n);
            std::int64_t p = 0;
            std::from_chars(packed.data() + at, packed.data() + at + n, p);
            at += n;
            place.push_back(p);
            ++column;
            continue;
        }
        ResultColumn& c = out[std::min(column++, columns - 1)];
        c.kind.push_back(ResultColumn::Blank);
        c.real.push_back(std::nan(""));
        c.whole.push_back(0);
        c.word.emplace_back();
        switch (tag) {
        case 'N': take(c.real.back()); c.kind.back() = ResultColumn::Real; break;
        case 'I': take(c.whole.back()); c.kind.back() = ResultColumn::Whole; break;
        case 'T': {
            std::uint32_t n = 0;
            take(n);
            c.word.back().assign(packed, at, n);
            at += n;
            c.kind.back() = ResultColumn::Word;
            break;
        }
        default: break;
        }
    }
    return out;
}

// A column as pandas would type it: whole numbers without a blank as int64, numbers (blanks
// NaN) as float64, anything with text as a list of objects (blanks NaN).
py::object ColumnObject(const ResultColumn& c)
{
    bool text = false, blank = false, real = false;
    for (ResultColumn::Kind k : c.kind) {
        text = text || k == ResultColumn::Word;
        blank = blank || k == ResultColumn::Blank;
        real = real || k == ResultColumn::Real;
    }
    const std::size_t n = c.kind.size();
    if (!text && !blank && !real) {
        py::array_t<std::int64_t> a(static_cast<py::ssize_t>(n));
        std::copy(c.whole.begin(), c.whole.end(), a.mutable_data());
        return std::move(a);
    }
    if (!text) {
        py::array_t<double> a(static_cast<py::ssize_t>(n));
        double* d = a.mutable_data();
        for (std::size_t k = 0; k < n; ++k)
            d[k] = c.kind[k] == ResultColumn::Whole ? static_cast<double>(c.whole[k]) : c.real[k];
        return std::move(a);
    }
    py::list l(n);
    for (std::size_t k = 0; k < n; ++k) {
        switch (c.kind[k]) {
        case ResultColumn::Word: l[k] = py::str(c.word[k]); break;
        case ResultColumn::Real: l[k] = py::float_(c.real[k]); break;
        case ResultColumn::Whole: l[k] = py::int_(c.whole[k]); break;
        default: l[k] = py::float_(std::nan(""));
        }
    }
    return std::move(l);
}

std::vector<std::string> CsvNames(const std::string& line)
{
    std::istringstream in(line);
    pm::CsvReader r(in);
    std::vector<std::string> names;
    std::string error;
    r.Next(names, error);
    return names;
}

// A batch over a table given column by column: each column a pair (kind, data), kind "f"
// with an array of reals, "i" with an array of whole numbers, "o" with a list of values.
// Returns {"lead": header places of the id and pass-through columns, "names": the columns
// of the result, "place": the row of each result row, "results": the result columns as
// `batch --csv` lays them out (after its lead columns), typed}; or {"error": JSON text}
// when the header is unusable.
py::dict Batch(const std::vector<std::string>& names, const py::list& columns, long rowCount, int jobs,
               const pm::RunChoices& choices, const std::string& mapPath)
{
    py::dict out;
    pm::InventoryLayout layout;
    pm::ColumnMap map;
    std::string why;
    if (!LoadMap(mapPath, map, why)) {
        out["error"] = why;
        return out;
    }
    if (!pm::ReadInventoryHeader(names, layout, why, mapPath.empty() ? nullptr : &map)) {
        out["error"] = ErrorText(pm::InputErrorTitle, "Inventory: " + why, 1);
        return out;
    }
    if (columns.size() != names.size()) throw py::value_error("one column for each name");

    std::vector<py::array> arrays;  // held until the batch is done: the rows read them in place
    std::vector<pm::TableColumn> table(names.size());
    for (std::size_t c = 0; c < names.size(); ++c) {
        const auto pair = columns[c].cast<py::tuple>();
        const std::string kind = pair[0].cast<std::string>();
        pm::TableColumn& col = table[c];
        if (kind == "f") {
            auto a = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(pair[1]);
            if (!a || a.size() < rowCount) throw py::value_error("column '" + names[c] + "' is short");
            col.reals = a.data();
            arrays.push_back(a);
        } else if (kind == "i") {
            auto a = py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>::ensure(pair[1]);
            if (!a || a.size() < rowCount) throw py::value_error("column '" + names[c] + "' is short");
            col.wholes = a.data();
            arrays.push_back(a);
        } else {
            col.texts = CellTexts(pair[1].cast<py::sequence>());
        }
    }

    std::vector<int> lead{layout.idIndex};
    lead.insert(lead.end(), layout.passThrough.begin(), layout.passThrough.end());
    std::vector<std::string> resultNames;
    for (int k : lead) resultNames.push_back(names[static_cast<std::size_t>(k)]);
    // the crossing's columns too when a column sets crossing data, as `batch --csv` has them
    const pm::CsvLayout csv = pm::InventoryHasCrossingColumns(layout) ? pm::CsvLayout::Crossing : pm::CsvLayout::Culvert;
    for (std::string& n : CsvNames(pm::ResultsCsvHeader({}, csv))) resultNames.push_back(std::move(n));

    std::string packed;
    {
        py::gil_scoped_release nogil;
        TableSource source(std::move(layout), std::make_unique<pm::TableRows>(std::move(table), rowCount), choices, csv);
        const int threads = jobs > 0 ? jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        std::ostringstream rows;
        pm::RunBatch(source, pm::BatchFormat::Csv, false, threads, rows);
        packed = std::move(rows).str();
    }
    std::vector<std::int64_t> place;
    const std::vector<ResultColumn> unpacked = Unpack(packed, resultNames.size() - lead.size() + 1, place);
    py::list results;
    for (std::size_t k = 1; k < unpacked.size(); ++k) results.append(ColumnObject(unpacked[k]));
    out["lead"] = lead;
    out["names"] = resultNames;
    out["place"] = py::array_t<std::int64_t>(static_cast<py::ssize_t>(place.size()), place.data());
    out["results"] = results;
    return out;
}

// Whether the names (through the map at mapPath, when given) name the id column; a map that
// cannot be read names none (the calculation then reports it).
bool GivesId(const std::vector<std::string>& names, const std::string& mapPath)
{
    pm::ColumnMap map;
    std::string failure;
    if (!LoadMap(mapPath, map, failure)) return true;
    return pm::HeaderGivesId(names, mapPath.empty() ? nullptr : &map);
}

std::string Inlets()
{
    return pm::InletsCommand(true).out;
}

py::list Columns()
{
    py::list list;
    list.append(py::make_tuple(pm::InventoryIdColumn, "the culvert's name in the output"));
    for (const pm::InventoryColumn& c : pm::InventoryColumns) list.append(py::make_tuple(c.name, c.meaning));
    return list;
}

}  // namespace

PYBIND11_MODULE(_pontemark, m)
{
    m.doc() = "Pontemark culvert hydraulics: the engine of the command line (see the pontemark package)";
    m.def("choices", &Choices, py::arg("method"), py::arg("inlet"));
    m.def("run_file", &RunFile, py::arg("path"), py::arg("choices"));
    m.def("run_row", &RunRow, py::arg("names"), py::arg("values"), py::arg("choices"), py::arg("columns"));
    m.def("curve_file", &CurveFile, py::arg("path"), py::arg("q_from"), py::arg("q_to"), py::arg("points"),
          py::arg("choices"));
    m.def("curve_row", &CurveRow, py::arg("names"), py::arg("values"), py::arg("q_from"), py::arg("q_to"),
          py::arg("points"), py::arg("choices"));
    m.def("batch", &Batch, py::arg("names"), py::arg("columns"), py::arg("rows"), py::arg("jobs"), py::arg("choices"),
          py::arg("column_map"));
    m.def("inlets", &Inlets);
    m.def("gives_id", &GivesId, py::arg("names"), py::arg("column_map"));
    m.def("columns", &Columns);
    py::class_<pm::RunChoices>(m, "RunChoices");
}
