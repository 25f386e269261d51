#include "batch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "csv.h"
#include "gis.h"
#include "messages.h"
#include "results_csv.h"

namespace pm {

namespace {

// The members of lead, then those of `run --json`.
std::string JsonLine(const nlohmann::ordered_json& lead, const ProjectRun& run)
{
    std::string s;
    JsonWriter w(s);
    w.BeginObject();
    for (auto it = lead.begin(); it != lead.end(); ++it) w.Key(it.key()).Value(it.value());
    WriteRunJsonMembers(w, run);
    w.EndObject();
    s += '\n';
    return s;
}

// Runs calc; an exception it lets through (memory running out, say) fails this project
// alone, as GuardedCommand fails a command.
template <class F>
void Guarded(ProjectRun& run, F calc)
{
    std::string what;
    try {
        calc();
        return;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown error";
    }
    run.status = CalcStatus{};
    run.status.ok = false;
    run.status.title = ProgramErrorTitle;
    run.status.message = ProgramErrorMessage(what);
    run.exitCode = ExitCalculationFailed;
}

bool NextListLine(std::istream& in, std::string& line)
{
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) return true;
    }
    return false;
}

class FileSource : public BatchSource {
public:
    FileSource(std::vector<std::string> files, std::istream* list, const RunChoices& choices)
        : files_(std::move(files)), list_(list), choices_(choices)
    {
    }

    bool Next(BatchJob& job) override
    {
        if (next_ < files_.size()) {
            job.file = std::move(files_[next_++]);
            return true;
        }
        return list_ && NextListLine(*list_, job.file);
    }

    BatchResult Result(const BatchJob& job, BatchFormat format) const override
    {
        ProjectRun run;
        Guarded(run, [&] { RunProjectFile(job.file, run, choices_); });
        BatchResult r;
        r.failed = !run.status.ok;
        if (format == BatchFormat::Csv) {
            r.text = ResultsCsvRows({job.file}, run);
        } else {
            nlohmann::ordered_json lead;
            lead["file"] = job.file;
            r.text = JsonLine(std::move(lead), run);
        }
        return r;
    }

    std::string CsvHeader() const override { return ResultsCsvHeader({"file"}); }

private:
    std::vector<std::string> files_;
    std::size_t next_ = 0;
    std::istream* list_;
    RunChoices choices_;
};

class InventorySource : public BatchSource {
public:
    InventorySource(InventoryLayout layout, std::unique_ptr<InventoryRows> rows, const RunChoices& choices)
        : layout_(std::move(layout)), rows_(std::move(rows)), choices_(choices)
    {
    }

    bool Next(BatchJob& job) override { return rows_->Next(job.cells, job.error); }

    BatchResult Result(const BatchJob& job, BatchFormat format) const override
    {
        ProjectRun run;
        RunInventoryRow(layout_, job.cells, job.error, choices_, run);
        BatchResult r;
        r.failed = !run.status.ok;
        auto cell = [&](int k) { return k < static_cast<int>(job.cells.size()) ? job.cells[k] : std::string(); };
        if (format == BatchFormat::GeoJson) {
            r.text = GeoJsonResultFeature(layout_, job.cells, run, job.index == 0);
        } else if (format == BatchFormat::Csv) {
            std::vector<std::string> lead{cell(layout_.idIndex)};
            for (int k : layout_.passThrough) lead.push_back(cell(k));
            r.text = ResultsCsvRows(lead, run);
        } else {
            nlohmann::ordered_json lead;
            lead["id"] = cell(layout_.idIndex);
            lead["columns"] = nlohmann::ordered_json::object();
            for (int k : layout_.passThrough) lead["columns"][layout_.header[k]] = cell(k);
            r.text = JsonLine(std::move(lead), run);
        }
        return r;
    }

    std::string CsvHeader() const override
    {
        std::vector<std::string> lead{layout_.header[layout_.idIndex]};
        for (int k : layout_.passThrough) lead.push_back(layout_.header[k]);
        return ResultsCsvHeader(lead);
    }

private:
    InventoryLayout layout_;
    std::unique_ptr<InventoryRows> rows_;
    RunChoices choices_;
};

}  // namespace

std::unique_ptr<BatchSource> FileBatchSource(std::vector<std::string> files, std::istream* list,
                                             const RunChoices& choices)
{
    return std::make_unique<FileSource>(std::move(files), list, choices);
}

std::unique_ptr<BatchSource> InventoryBatchSource(InventoryLayout layout, std::istream& rows,
                                                  const RunChoices& choices)
{
    return InventoryBatchSource(std::move(layout), CsvInventoryRows(rows), choices);
}

std::unique_ptr<BatchSource> InventoryBatchSource(InventoryLayout layout, std::unique_ptr<InventoryRows> rows,
                                                  const RunChoices& choices)
{
    return std::make_unique<InventorySource>(std::move(layout), std::move(rows), choices);
}

void RunInventoryRow(const InventoryLayout& layout, const std::vector<std::string>& cells,
                     const std::string& readError, const RunChoices& choices, ProjectRun& run)
{
    run = ProjectRun{};
    std::string message = readError;
    if (message.empty() && ProjectFromInventoryRow(layout, cells, run.prj, message)) {
        ApplyRunChoices(run.prj, choices);
        Guarded(run, [&] { CalculateRun(run); });
        return;
    }
    run.status.ok = false;
    run.status.title = InputErrorTitle;
    run.status.message = message;
    run.status.count = 1;
    run.exitCode = ExitInvalidProject;
}

BatchCounts RunBatch(BatchSource& source, BatchFormat format, bool header, int threads, std::ostream& out,
                     const std::function<void(long done)>& progress)
{
    threads = std::max(threads, 1);
    // Results wait in a ring of slots until their turn to be written: a worker takes a new
    // project only while the ring has room, so memory stays bounded however long the batch.
    // A slow project holds back the writing of those after it; the ring is wide enough that
    // the other threads keep working meanwhile.
    const long window = BatchWindowPerThread * threads;
    struct Slot {
        bool ready = false;
        BatchResult result;
    };
    std::vector<Slot> ring(static_cast<std::size_t>(window));
    std::mutex m;
    std::condition_variable resultReady, slotFree;
    long taken = 0, written = 0;
    bool exhausted = false;

    auto worker = [&] {
        BatchJob job;
        for (;;) {
            long index;
            {
                std::unique_lock lock(m);
                slotFree.wait(lock, [&] { return exhausted || taken - written < window; });
                if (exhausted) return;
                job = BatchJob{};
                if (!source.Next(job)) {
                    exhausted = true;
                    resultReady.notify_all();
                    slotFree.notify_all();
                    return;
                }
                index = taken++;
                job.index = index;
            }
            BatchResult r = source.Result(job, format);
            {
                std::lock_guard lock(m);
                Slot& s = ring[static_cast<std::size_t>(index % window)];
                s.result = std::move(r);
                s.ready = true;
            }
            resultReady.notify_all();
        }
    };

    if (header && format == BatchFormat::Csv) out << source.CsvHeader();
    std::vector<std::thread> pool;
    pool.reserve(static_cast<std::size_t>(threads));
    for (int t = 0; t < threads; ++t) pool.emplace_back(worker);

    BatchCounts counts;
    for (;;) {
        BatchResult r;
        {
            std::unique_lock lock(m);
            Slot& s = ring[static_cast<std::size_t>(written % window)];
            resultReady.wait(lock, [&] { return s.ready || (exhausted && written == taken); });
            if (!s.ready) break;
            r = std::move(s.result);
            s.ready = false;
            ++written;
        }
        slotFree.notify_one();
        out << r.text;
        ++counts.projects;
        if (r.failed) ++counts.failed;
        if (progress) progress(counts.projects);
    }
    for (std::thread& t : pool) t.join();
    out.flush();
    return counts;
}

long CountCsvRecords(std::istream& in)
{
    CsvReader r(in);
    std::vector<std::string> fields;
    std::string error;
    long n = 0;
    while (r.Next(fields, error)) ++n;
    return n;
}

long CountListLines(std::istream& in)
{
    std::string line;
    long n = 0;
    while (NextListLine(in, line)) ++n;
    return n;
}

std::string ProgressText(long done, long total, double seconds)
{
    constexpr int BarWidth = 30;
    std::string s;
    if (total > 0) {
        const int filled = static_cast<int>(BarWidth * std::min(1.0, static_cast<double>(done) / total));
        s = "[" + std::string(filled, '#') + std::string(BarWidth - filled, '.') + "] ";
        s += std::to_string(done) + "/" + std::to_string(total);
    } else {
        s = std::to_string(done);
    }
    s += " projects";
    if (seconds > 0 && done > 0) {
        const double rate = done / seconds;
        s += ", " + std::to_string(static_cast<long>(std::lround(rate))) + "/s";
        if (total > 0) {
            const long left = std::lround(std::max(0L, total - done) / rate);
            char buf[32];
            std::snprintf(buf, sizeof buf, ", %ld:%02ld left", left / 60, left % 60);
            s += buf;
        }
    }
    return s;
}

}  // namespace pm

#include <fstream>
#include <iostream>

#include <unistd.h>

namespace pm {

int BatchCommand(const BatchArgs& args, std::ostream& out, std::ostream& err)
{
    auto fail = [&](int code, const std::string& title, const std::string& message) {
        err << title << ": " << message << "\n";
        return code;
    };
    if (!args.inventory.empty() && (!args.files.empty() || !args.list.empty()))
        return fail(ExitUsage, "Usage Error", "--inventory takes no project files and no --list");
    if (args.inventory.empty() && args.files.empty() && args.list.empty())
        return fail(ExitUsage, "Usage Error", "name project files, a --list or an --inventory");
    if (args.list == "-" && args.inventory == "-")
        return fail(ExitUsage, "Usage Error", "only one input can come from stdin");
    const bool geoJsonIn = args.inventory != "-" && IsGeoJsonPath(args.inventory);
    const bool geoPackageIn = args.inventory != "-" && IsGeoPackagePath(args.inventory);
    if (!args.layer.empty() && !geoPackageIn) return fail(ExitUsage, "Usage Error", "--layer takes a GeoPackage --inventory");
    if (!args.geojson.empty() && args.inventory.empty())
        return fail(ExitUsage, "Usage Error", "--geojson takes an --inventory");
    if (!args.geojson.empty() && (args.csv || !args.output.empty()))
        return fail(ExitUsage, "Usage Error", "--geojson takes no --csv and no -o");

    // The bar would be drawn over the results when they go to the same terminal.
    const std::string& outputPath = args.geojson.empty() ? args.output : args.geojson == "-" ? std::string() : args.geojson;
    const bool showProgress = isatty(STDERR_FILENO) == 1 && (!outputPath.empty() || isatty(STDOUT_FILENO) != 1);
    const std::string& inputPath = args.inventory.empty() ? args.list : args.inventory;
    std::ifstream inputFile;
    std::istream* input = nullptr;
    if (inputPath == "-") {
        input = &std::cin;
    } else if (!inputPath.empty()) {
        inputFile.open(inputPath, std::ios::binary);
        if (!inputFile) return fail(ExitFileUnreadable, FileErrorTitle, std::string(FileReadErrorMessage) + ": " + inputPath);
        input = &inputFile;
    }

    // A GIS inventory: its readers take the file from here.
    GisInventory gis;
    if (geoJsonIn || geoPackageIn) {
        inputFile.close();
        std::string why;
        if (geoJsonIn ? !OpenGeoJsonInventory(args.inventory, gis, why)
                      : !OpenGeoPackageInventory(args.inventory, args.layer, gis, why))
            return fail(ExitInvalidProject, InputErrorTitle, "Inventory " + args.inventory + ": " + why);
    }

    // The total for the progress bar, counted in a first pass when the input is a file.
    long total = static_cast<long>(args.files.size());
    if (gis.rows) {
        total = gis.count;
    } else if (showProgress && !inputPath.empty()) {
        if (inputPath == "-") {
            total = -1;
        } else {
            std::ifstream again(inputPath, std::ios::binary);
            total += args.inventory.empty() ? CountListLines(again) : CountCsvRecords(again) - 1;
        }
    }

    std::unique_ptr<BatchSource> source;
    if (args.inventory.empty()) {
        source = FileBatchSource(args.files, input, args.choices);
    } else if (gis.rows) {
        std::string why;
        InventoryLayout layout;
        if (!ReadInventoryHeader(gis.header, layout, why))
            return fail(ExitInvalidProject, InputErrorTitle, "Inventory " + args.inventory + ": " + why);
        source = InventoryBatchSource(std::move(layout), std::move(gis.rows), args.choices);
    } else {
        CsvReader header(*input);
        std::vector<std::string> names;
        std::string why;
        InventoryLayout layout;
        if (!header.Next(names, why) || !why.empty() || !ReadInventoryHeader(names, layout, why))
            return fail(ExitInvalidProject, InputErrorTitle,
                        "Inventory " + args.inventory + ": " + (why.empty() ? "no header line" : why));
        source = InventoryBatchSource(std::move(layout), *input, args.choices);
    }

    std::ofstream outFile;
    std::ostream* sink = &out;
    if (!outputPath.empty()) {
        outFile.open(outputPath, std::ios::binary | std::ios::trunc);
        if (!outFile) return fail(ExitFileUnreadable, FileErrorTitle, "Error writing to the file " + outputPath);
        sink = &outFile;
    }

    const int threads = args.jobs > 0 ? args.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point shown = start;
    auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    std::function<void(long)> progress;
    if (showProgress)
        progress = [&](long done) {
            const Clock::time_point now = Clock::now();
            if (now - shown < std::chrono::milliseconds(100) && done != total) return;
            shown = now;
            err << "\r" << ProgressText(done, total, seconds()) << "\x1b[K" << std::flush;
        };
    const BatchFormat format = !args.geojson.empty() ? BatchFormat::GeoJson : args.csv ? BatchFormat::Csv : BatchFormat::Json;
    if (format == BatchFormat::GeoJson) *sink << GeoJsonResultsStart(gis.crs);
    const BatchCounts counts = RunBatch(*source, format, !args.noHeader, threads, *sink, progress);
    if (format == BatchFormat::GeoJson) *sink << GeoJsonResultsEnd() << std::flush;
    if (showProgress) err << "\r" << ProgressText(counts.projects, counts.projects, seconds()) << "\x1b[K\n";
    if (!*sink) return fail(ExitFileUnreadable, FileErrorTitle, "Error writing the results");
    return ExitSuccess;
}

}  // namespace pm
