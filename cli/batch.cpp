#include "batch.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include <sys/stat.h>

#include "cli_messages.h"
#include "column_map.h"
#include "csv.h"
#include "datum.h"
#include "gis.h"
#include "messages.h"
#include "results_csv.h"
#include "results_json.h"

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

// The lines of a list: LF, CR LF or CR line ends, blank lines skipped, none longer than
// MaxListLineBytes. A read error or a line too long stops it, with the reason in Failure().
class ListReader {
public:
    explicit ListReader(std::istream& in) : in_(in) {}

    bool Next(std::string& line)
    {
        if (!failure_.empty()) return false;
        for (;;) {
            line.clear();
            int c;
            while ((c = in_.get()) != EOF) {
                if (c == '\n') break;
                if (c == '\r') {
                    if (in_.peek() == '\n') in_.get();
                    break;
                }
                if (line.size() == MaxListLineBytes) {
                    failure_ = ListLineTooLongReason(line_, MaxListLineBytes);
                    return false;
                }
                line.push_back(static_cast<char>(c));
            }
            if (c == EOF && in_.bad()) {
                failure_ = ReadFailedReason(line_);  // the line it cut is never run
                return false;
            }
            last_ = line_++;
            if (!line.empty()) return true;
            if (c == EOF) return false;
        }
    }
    // The line of the last line returned.
    long Line() const { return last_; }
    const std::string& Failure() const { return failure_; }
    // Stops the reader with a reason of the caller's.
    void Stop(std::string why) { failure_ = std::move(why); }

private:
    std::istream& in_;
    long line_ = 1, last_ = 0;
    std::string failure_;
};

class FileSource : public BatchSource {
public:
    FileSource(std::vector<std::string> files, std::istream* list, const BatchOutputs& outputs, FileIdentity output)
        : files_(std::move(files)), outputs_(outputs), output_(output)
    {
        if (list) list_.emplace(*list);
    }

    bool Next(BatchJob& job) override
    {
        if (next_ < files_.size()) {
            job.file = std::move(files_[next_++]);
            return true;
        }
        if (!list_ || !list_->Next(job.file)) return false;
        job.line = list_->Line();
        // Reading the output as a project would read what this batch is writing.
        if (output_.Known() && IdentityOfPath(job.file) == output_) {
            list_->Stop(OutputListedReason(job.line));
            return false;
        }
        return true;
    }

    std::string Failure() const override { return list_ ? list_->Failure() : std::string(); }

    BatchResult Result(const BatchJob& job, BatchFormat format) const override
    {
        ProjectRun run;
        Guarded(run, [&] { RunProjectFile(job.file, run, outputs_.choices, outputs_.units); });
        BatchResult r;
        r.failed = run.exitCode != ExitSuccess;
        if (format == BatchFormat::Csv) {
            r.text = ResultsCsvRows({job.file}, TableOf(run), Layout());
        } else {
            nlohmann::ordered_json lead;
            lead["file"] = job.file;
            r.text = JsonLine(std::move(lead), run);
        }
        return r;
    }

    std::string CsvHeader() const override
    {
        return ResultsCsvHeader({"file"}, Layout(), ResultUnits(UnitsOf(outputs_.units)));
    }

private:
    CsvLayout Layout() const { return outputs_.crossingColumns ? CsvLayout::Crossing : CsvLayout::Culvert; }

    std::vector<std::string> files_;
    std::size_t next_ = 0;
    std::optional<ListReader> list_;
    BatchOutputs outputs_;
    FileIdentity output_;
};

class InventorySource : public BatchSource {
public:
    InventorySource(InventoryLayout layout, std::unique_ptr<InventoryRows> rows, const BatchOutputs& outputs)
        : layout_(std::move(layout)), rows_(std::move(rows)), outputs_(outputs),
          csvLayout_(outputs.crossingColumns || InventoryHasCrossingColumns(layout_) ? CsvLayout::Crossing
                                                                                      : CsvLayout::Culvert)
    {
    }

    // One row, or the consecutive rows of one crossing_id: the row after them is kept for
    // the next call. A crossing_id that comes again after other rows is an error of its rows.
    bool Next(BatchJob& job) override
    {
        return gather_.Next(job, [this](BatchJob& row) {
            if (!rows_->Next(row.cells, row.error)) return false;
            row.line = rows_->Line();
            return true;
        });
    }

    std::string Failure() const override { return rows_->Failure(); }

    BatchResult Result(const BatchJob& job, BatchFormat format) const override
    {
        ProjectRun run;
        RunInventoryJob(layout_, job, outputs_.choices, run, outputs_.units);
        BatchResult r;
        r.failed = run.exitCode != ExitSuccess;
        auto cell = [&](int k) { return k < static_cast<int>(job.cells.size()) ? job.cells[k] : std::string(); };
        if (format == BatchFormat::GeoJson) {
            r.text = GeoJsonResultFeature(layout_, job.cells, run, job.index == 0);
        } else if (format == BatchFormat::Csv) {
            std::vector<std::string> lead{cell(layout_.idIndex)};
            for (int k : layout_.passThrough) lead.push_back(cell(k));
            r.text = ResultsCsvRows(lead, TableOf(run), csvLayout_);
        } else {
            nlohmann::ordered_json lead;
            lead["id"] = cell(layout_.idIndex);
            lead["columns"] = nlohmann::ordered_json::object();
            for (int k : layout_.passThrough) lead["columns"][layout_.header[k]] = cell(k);
            if (layout_.crossingIndex >= 0 && !CrossingIdOf(layout_, job.cells).empty()) {
                // The crossing and the ids of its rows, one per barrel group.
                lead["crossing_id"] = CrossingIdOf(layout_, job.cells);
                lead["group_ids"] = nlohmann::ordered_json::array({cell(layout_.idIndex)});
                for (const std::vector<std::string>& more : job.moreCells)
                    lead["group_ids"].push_back(layout_.idIndex < static_cast<int>(more.size()) ? more[layout_.idIndex]
                                                                                                : std::string());
            }
            r.text = JsonLine(std::move(lead), run);
        }
        return r;
    }

    // The id and pass-through columns lead; a pass-through column named like a result column
    // (or like an earlier one, without regard to case) is prefixed until it is unique.
    std::string CsvHeader() const override
    {
        std::vector<std::string> lead{layout_.header[layout_.idIndex]};
        for (int k : layout_.passThrough) lead.push_back(layout_.header[k]);
        return ResultsCsvHeader(UniqueLeadColumns(lead, csvLayout_), csvLayout_, ResultUnits(UnitsOf(outputs_.units)));
    }

private:
    InventoryLayout layout_;
    std::unique_ptr<InventoryRows> rows_;
    BatchOutputs outputs_;
    CsvLayout csvLayout_;
    CrossingRowGatherer gather_{layout_};
};

}  // namespace

FileIdentity IdentityOfPath(const std::string& path)
{
    struct stat st {};
    FileIdentity id;
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) id = {st.st_dev, st.st_ino, true};
    return id;
}

FileIdentity IdentityOfFd(int fd)
{
    struct stat st {};
    FileIdentity id;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) id = {st.st_dev, st.st_ino, true};
    return id;
}

std::unique_ptr<BatchSource> FileBatchSource(std::vector<std::string> files, std::istream* list,
                                             const BatchOutputs& outputs, FileIdentity output)
{
    return std::make_unique<FileSource>(std::move(files), list, outputs, output);
}

std::unique_ptr<BatchSource> InventoryBatchSource(InventoryLayout layout, CsvReader& rows, const BatchOutputs& outputs)
{
    return InventoryBatchSource(std::move(layout), CsvInventoryRows(rows), outputs);
}

std::unique_ptr<BatchSource> InventoryBatchSource(InventoryLayout layout, std::unique_ptr<InventoryRows> rows,
                                                  const BatchOutputs& outputs)
{
    return std::make_unique<InventorySource>(std::move(layout), std::move(rows), outputs);
}

void RunInventoryRow(const InventoryLayout& layout, const std::vector<std::string>& cells,
                     const std::string& readError, const RunChoices& choices, ProjectRun& run, UnitSystemId units)
{
    run = ProjectRun{};
    run.units = units;
    std::string message = readError;
    InventoryRowPlan plan;
    if (message.empty() && ProjectFromInventoryRow(layout, cells, run.prj, message, &plan)) {
        ApplyRunChoices(run.prj, choices);
        run.datum = plan.datum;
        run.fromInlet = plan.fromInlet;
        run.tailwater = plan.tailwater;
        Guarded(run, [&] {
            if (plan.capacity)
                CalculateCapacityRun(run, plan.hwRise);
            else
                CalculateRun(run);
            // The results on the row's own datum.
            if (run.datum != 0) ShiftElevations(run.prj, run.res, -run.datum);
        });
        return;
    }
    run.status.ok = false;
    run.status.title = InputErrorTitle;
    run.status.message = message;
    run.status.count = 1;
    run.exitCode = ExitInvalidProject;
}

bool CrossingRowGatherer::Next(BatchJob& job, const std::function<bool(BatchJob&)>& read)
{
    if (pending_) {
        job = std::move(*pending_);
        pending_.reset();
    } else if (!read(job)) {
        return false;
    }
    const std::string id = job.error.empty() ? CrossingIdOf(*layout_, job.cells) : std::string();
    if (id.empty()) return true;
    for (;;) {
        BatchJob next;
        if (!read(next)) break;
        if (!next.error.empty() || CrossingIdOf(*layout_, next.cells) != id) {
            pending_ = std::move(next);
            break;
        }
        job.moreCells.push_back(std::move(next.cells));
        job.moreLines.push_back(next.line);
    }
    if (std::find(crossings_.begin(), crossings_.end(), id) != crossings_.end())
        job.crossingError = "Crossing '" + id + "' comes again" +
                            (job.line > 0 ? " in line " + std::to_string(job.line) : std::string()) +
                            " after other rows: the rows of one crossing stand together";
    else
        crossings_.push_back(id);
    return true;
}

void RunInventoryJob(const InventoryLayout& layout, const BatchJob& job, const RunChoices& choices, ProjectRun& run,
                     UnitSystemId units)
{
    if (job.moreCells.empty() && job.crossingError.empty()) {
        RunInventoryRow(layout, job.cells, job.error, choices, run, units);
        return;
    }
    // The rows of one crossing, each further row a barrel group.
    run = ProjectRun{};
    run.units = units;
    std::string message = job.error.empty() ? job.crossingError : job.error;
    std::vector<std::vector<std::string>> rows{job.cells};
    rows.insert(rows.end(), job.moreCells.begin(), job.moreCells.end());
    std::vector<long> lines{job.line};
    lines.insert(lines.end(), job.moreLines.begin(), job.moreLines.end());
    if (message.empty() && ProjectFromInventoryRows(layout, rows, lines, run.prj, message)) {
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

int StartThread(std::thread& thread, std::function<void()> body)
{
    try {
        thread = std::thread(std::move(body));
        return 0;
    } catch (const std::system_error& e) {
        return e.code().value() != 0 ? e.code().value() : EAGAIN;
    }
}

BatchCounts RunBatch(BatchSource& source, BatchFormat format, bool header, int threads, std::ostream& out,
                     const std::function<void(long done)>& progress, const ThreadStarter& start)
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
        long line = 0;
    };
    std::vector<Slot> ring(static_cast<std::size_t>(window));
    std::mutex m;
    std::condition_variable resultReady, slotFree;
    long taken = 0, written = 0;
    long records = 0;  // inventory rows (or projects) in the jobs taken
    bool exhausted = false;
    BatchCounts counts;

    // One worker at a time reads the source, holding `reading` but not `m`: a read that
    // waits for a slow pipe never holds back the writing of results already made.
    std::mutex reading;
    auto worker = [&] {
        BatchJob job;
        for (;;) {
            long index;
            {
                std::lock_guard next(reading);
                {
                    std::unique_lock lock(m);
                    slotFree.wait(lock, [&] { return exhausted || taken - written < window; });
                    if (exhausted) return;
                }
                job = BatchJob{};
                bool more = false;
                std::string error;
                try {
                    more = source.Next(job);
                } catch (const std::exception& e) {
                    error = e.what();
                } catch (...) {
                    error = "unknown error";
                }
                std::lock_guard lock(m);
                if (!error.empty()) counts.programError = error;
                if (!more || exhausted) {
                    exhausted = true;
                    resultReady.notify_all();
                    slotFree.notify_all();
                    return;
                }
                index = taken++;
                records += job.Records();
                job.index = index;
            }
            BatchResult r = source.Result(job, format);
            {
                std::lock_guard lock(m);
                Slot& s = ring[static_cast<std::size_t>(index % window)];
                s.result = std::move(r);
                s.line = job.LastLine();
                s.ready = true;
            }
            resultReady.notify_all();
        }
    };

    // The threads that can be started; a system out of threads runs the batch on fewer.
    std::vector<std::thread> pool(static_cast<std::size_t>(threads));
    for (std::thread& t : pool) {
        const int error = start(t, worker);
        if (error == 0) {
            ++counts.threads;
            continue;
        }
        counts.threadError = error;
        break;
    }
    auto joinAll = [&] {
        for (std::thread& t : pool)
            if (t.joinable()) t.join();
    };
    auto stop = [&] {
        {
            std::lock_guard lock(m);
            exhausted = true;
        }
        slotFree.notify_all();
    };
    if (counts.threads == 0) return counts;

    if (header && format == BatchFormat::Csv) out << source.CsvHeader();
    if (!out) {
        counts.writeFailed = true;
        stop();
    }
    while (!counts.writeFailed) {
        BatchResult r;
        {
            std::unique_lock lock(m);
            Slot& s = ring[static_cast<std::size_t>(written % window)];
            resultReady.wait(lock, [&] { return s.ready || (exhausted && written == taken); });
            if (!s.ready) break;
            r = std::move(s.result);
            counts.lastLine = s.line;
            s.ready = false;
            ++written;
        }
        slotFree.notify_one();
        out << r.text;
        if (!out) {
            // The first write that fails stops the batch: nothing more can reach the output.
            counts.writeFailed = true;
            stop();
            break;
        }
        ++counts.projects;
        if (r.failed) ++counts.failed;
        if (progress) progress(counts.projects);
    }
    joinAll();
    if (!counts.writeFailed && !out.flush()) counts.writeFailed = true;
    counts.read = records;
    return counts;
}

long CountCsvRecords(std::istream& in)
{
    CsvReader r(in);
    std::vector<std::string> fields;
    std::string error;
    long n = 0;
    while (r.Next(fields, error)) ++n;
    return r.Failure().empty() ? n : -1;
}

long CountListLines(std::istream& in)
{
    ListReader r(in);
    std::string line;
    long n = 0;
    while (r.Next(line)) ++n;
    return r.Failure().empty() ? n : -1;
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

#include <atomic>
#include <csignal>
#include <optional>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include "streams.h"

namespace pm {

namespace {

// While it lives, SIGINT, SIGTERM and SIGHUP (those not ignored) are held in the calling thread
// and in the threads it starts after it. Once Watch names a file, a thread of its own waits for
// them: on one it removes that file (an output not yet in place) and ends the program by the same
// signal. Signals are held before the file exists, so that none can end the program in between.
class RemoveOnSignal {
public:
    RemoveOnSignal()
    {
        sigemptyset(&set_);
        for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction now {};
            if (sigaction(sig, nullptr, &now) == 0 && now.sa_handler != SIG_IGN) sigaddset(&set_, sig);
        }
        pthread_sigmask(SIG_BLOCK, &set_, &old_);
    }
    void Watch(std::string path)
    {
        path_ = std::move(path);
        started_ = sigismember(&set_, SIGTERM) == 1 && StartThread(watcher_, [this] { Wait(); }) == 0;
    }
    ~RemoveOnSignal()
    {
        if (started_) {
            done_ = true;
            pthread_kill(watcher_.native_handle(), SIGTERM);
            watcher_.join();
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    RemoveOnSignal(const RemoveOnSignal&) = delete;
    RemoveOnSignal& operator=(const RemoveOnSignal&) = delete;

private:
    void Wait()
    {
        int sig = 0;
        while (sigwait(&set_, &sig) != 0) {
        }
        if (done_) return;
        unlink(path_.c_str());
        std::signal(sig, SIG_DFL);
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, sig);
        pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
        raise(sig);
    }

    std::string path_;
    sigset_t set_{}, old_{};
    std::thread watcher_;
    std::atomic<bool> done_{false};
    bool started_ = false;
};

// Closes a descriptor this command opened.
struct OwnedFd {
    int fd = -1;
    ~OwnedFd()
    {
        if (fd > STDERR_FILENO) close(fd);
    }
};

bool IsOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

// A reason that stopped reading, with the system's word for a read error.
std::string WithSystemError(const std::string& reason, int error)
{
    return error != 0 ? reason + " (" + SystemErrorText(error) + ")" : reason;
}

}  // namespace

int BatchCommand(const BatchArgs& args, std::ostream& err)
{
    auto fail = [&](int code, const std::string& title, const std::string& message) {
        err << title << ": " << message << "\n";
        return code;
    };
    if (!args.inventory.empty() && (!args.files.empty() || !args.list.empty()))
        return fail(ExitUsage, UsageErrorTitle, InventoryWithOtherInputsMessage);
    if (args.inventory.empty() && args.files.empty() && args.list.empty())
        return fail(ExitUsage, UsageErrorTitle, NoBatchInputMessage);
    if (args.list == "-" && args.inventory == "-") return fail(ExitUsage, UsageErrorTitle, TwoStdinInputsMessage);
    if (args.jobs < 0 || args.jobs > MaxBatchThreads)
        return fail(ExitUsage, UsageErrorTitle, JobsRangeMessage(std::to_string(args.jobs)));

    const bool geoJsonIn = args.inventory != "-" && IsGeoJsonPath(args.inventory);
    const bool geoPackageIn = args.inventory != "-" && IsGeoPackagePath(args.inventory);
    if (!args.layer.empty() && !geoPackageIn) return fail(ExitUsage, UsageErrorTitle, LayerWithoutGeoPackageMessage);
    if (!args.geojson.empty() && args.inventory.empty())
        return fail(ExitUsage, UsageErrorTitle, GeoJsonWithoutInventoryMessage);
    if (!args.geojson.empty() && (args.csv || !args.output.empty()))
        return fail(ExitUsage, UsageErrorTitle, GeoJsonWithOtherOutputMessage);

    const bool inventory = !args.inventory.empty();
    // The results go to -o, or to the file of --geojson ("-": stdout).
    const std::string outputPath = args.geojson.empty() ? args.output : args.geojson == "-" ? std::string() : args.geojson;
    const bool toFile = !outputPath.empty();
    // The bar would be drawn over the results when they go to the same terminal.
    const bool showProgress = isatty(STDERR_FILENO) == 1 && (toFile || isatty(STDOUT_FILENO) != 1);

    // The list or inventory, from a file or stdin. A closed stdin is refused before any file
    // is opened, which could take its number.
    const std::string& inputPath = inventory ? args.inventory : args.list;
    const std::string inputName = inputPath == "-" ? StdinName : inputPath;
    OwnedFd input;
    if (inputPath == "-") {
        if (!IsOpen(STDIN_FILENO))
            return fail(ExitFileUnreadable, FileErrorTitle, ListOrInventoryUnreadableMessage(inputName, SystemErrorText(EBADF)));
        input.fd = STDIN_FILENO;
    }
    if (!toFile && !IsOpen(STDOUT_FILENO))
        return fail(ExitFileUnreadable, FileErrorTitle, WriteFailedMessage(StdoutName, EBADF));
    if (!inputPath.empty() && inputPath != "-") {
        input.fd = open(inputPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (input.fd < 0)
            return fail(ExitFileUnreadable, FileErrorTitle, ListOrInventoryUnreadableMessage(inputName, SystemErrorText(errno)));
    }
    FdReadBuf inputBuf(input.fd);
    std::istream inputStream(&inputBuf);

    // An output that is one of the inputs would destroy it: refused before anything is written.
    const FileIdentity outputId = toFile ? IdentityOfPath(outputPath) : IdentityOfFd(STDOUT_FILENO);
    const std::string outputName = toFile ? outputPath : StdoutName;
    if (outputId.Known()) {
        if (input.fd >= 0 && IdentityOfFd(input.fd) == outputId)
            return fail(ExitFileUnreadable, FileErrorTitle, OutputIsAnInputMessage(outputName, inputName));
        for (const std::string& f : args.files)
            if (IdentityOfPath(f) == outputId)
                return fail(ExitFileUnreadable, FileErrorTitle, OutputIsAnInputMessage(outputName, f));
    }

    // The total for the progress bar, counted in a first pass when the input is a regular
    // file (a pipe would be eaten by it): read at its own offsets, the pass leaves the input
    // where it is.
    // The column map: how the inventory's columns read as ours.
    ColumnMap map;
    if (!args.columns.empty()) {
        if (!inventory) return fail(ExitUsage, UsageErrorTitle, ColumnsWithoutInventoryMessage);
        std::ifstream mapFile(args.columns, std::ios::binary);
        if (!mapFile)
            return fail(ExitFileUnreadable, FileErrorTitle, ListOrInventoryUnreadableMessage(args.columns, SystemErrorText(errno)));
        std::string why;
        if (!ReadColumnMap(mapFile, map, why))
            return fail(ExitInvalidProject, InputErrorTitle, ColumnMapMessage(args.columns, why));
    }
    const ColumnMap* columns = args.columns.empty() ? nullptr : &map;

    // A GIS inventory: its readers take the file from its name.
    GisInventory gis;
    if (geoJsonIn || geoPackageIn) {
        std::string why;
        if (geoJsonIn ? !OpenGeoJsonInventory(args.inventory, gis, why)
                      : !OpenGeoPackageInventory(args.inventory, args.layer, gis, why))
            return fail(ExitInvalidProject, InputErrorTitle, InventoryHeaderMessage(inputName, why));
    }

    long total = static_cast<long>(args.files.size());
    if (gis.rows) {
        total = gis.count;
    } else if (showProgress && input.fd >= 0) {
        total = -1;
        if (IdentityOfFd(input.fd).Known()) {
            FdReadBuf again(input.fd, lseek(input.fd, 0, SEEK_CUR));
            std::istream in(&again);
            const long n = inventory ? CountCsvRecords(in) : CountListLines(in);
            if (n >= 0) total = static_cast<long>(args.files.size()) + (inventory ? std::max(0L, n - 1) : n);
        }
    }

    BatchOutputs outputs;
    outputs.choices = args.choices;
    outputs.units = args.units;
    outputs.crossingColumns = args.crossingColumns;
    std::optional<CsvReader> rows;
    std::unique_ptr<BatchSource> source;
    if (gis.rows) {
        std::string why;
        InventoryLayout layout;
        if (!ReadInventoryHeader(gis.header, layout, why, columns))
            return fail(ExitInvalidProject, InputErrorTitle, InventoryHeaderMessage(inputName, why));
        source = InventoryBatchSource(std::move(layout), std::move(gis.rows), outputs);
    } else if (inventory) {
        rows.emplace(inputStream);
        std::vector<std::string> names;
        std::string why;
        InventoryLayout layout;
        if (!rows->Next(names, why)) {
            if (!rows->Failure().empty())
                return fail(ExitFileUnreadable, FileErrorTitle,
                            ListOrInventoryUnreadableMessage(inputName, WithSystemError(rows->Failure(), inputBuf.Error())));
            why = NoHeaderLineReason;
        }
        DecodeInventoryCells(names);
        if (!why.empty() || !ReadInventoryHeader(names, layout, why, columns))
            return fail(ExitInvalidProject, InputErrorTitle, InventoryHeaderMessage(inputName, why));
        source = InventoryBatchSource(std::move(layout), *rows, outputs);
    } else {
        source = FileBatchSource(args.files, input.fd >= 0 ? &inputStream : nullptr, outputs, outputId);
    }

    // The output: a file is written beside its place and put there whole at the end; an
    // existing device or pipe is written as it is.
    ReplacingFile file;
    std::optional<RemoveOnSignal> removeOnSignal;
    bool replacing = false;
    OwnedFd device;
    int outFd = STDOUT_FILENO;
    if (toFile) {
        struct stat st {};
        if (stat(outputPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
            device.fd = open(outputPath.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
            if (device.fd < 0)
                return fail(ExitFileUnreadable, FileErrorTitle, OutputUnwritableMessage(outputPath, SystemErrorText(errno)));
            outFd = device.fd;
        } else {
            removeOnSignal.emplace();
            if (!file.Open(outputPath))
                return fail(ExitFileUnreadable, FileErrorTitle,
                            OutputUnwritableMessage(outputPath, SystemErrorText(file.Error())));
            removeOnSignal->Watch(file.TemporaryPath());
            replacing = true;
        }
    }
    int writeError = 0;
    SinkWriteBuf outBuf(replacing ? SinkWriteBuf::Sink([&](std::string_view b) { return file.Write(b); })
                                  : SinkWriteBuf::Sink([&](std::string_view b) { return WriteToFd(outFd, b, writeError); }),
                        isatty(outFd) == 1);
    std::ostream out(&outBuf);

    const int threads =
        args.jobs > 0 ? args.jobs
                      : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, MaxBatchThreads);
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
    if (format == BatchFormat::GeoJson) out << GeoJsonResultsStart(gis.crs);
    BatchCounts counts = RunBatch(*source, format, !args.noHeader, threads, out, progress);
    if (format == BatchFormat::GeoJson && counts.threads > 0 && !counts.writeFailed && !(out << GeoJsonResultsEnd() << std::flush))
        counts.writeFailed = true;
    if (counts.threads == 0)
        return fail(ExitCalculationFailed, ProgramErrorTitle, NoThreadMessage(counts.threadError));
    if (showProgress) err << "\r" << ProgressText(counts.projects, total < 0 ? -1 : counts.projects, seconds()) << "\x1b[K\n";
    if (counts.threads < threads) err << BatchTitle << ": " << FewerThreadsMessage(counts.threads, threads) << "\n";

    // What failed, after the count of what was done; a file output then stays as it was.
    int code = ExitSuccess;
    std::string title, message;
    if (!counts.programError.empty()) {
        code = ExitCalculationFailed, title = ProgramErrorTitle, message = ProgramErrorMessage(counts.programError);
    } else if (counts.writeFailed) {
        code = ExitFileUnreadable, title = FileErrorTitle;
        message = WriteFailedMessage(outputName, replacing ? file.Error() : writeError);
    } else if (const std::string why = source->Failure(); !why.empty()) {
        code = ExitFileUnreadable, title = FileErrorTitle;
        message = ListOrInventoryUnreadableMessage(inputName, WithSystemError(why, inputBuf.Error()));
    } else if (replacing && !file.Commit()) {
        code = ExitFileUnreadable, title = FileErrorTitle, message = WriteFailedMessage(outputName, file.Error());
    }
    err << BatchTitle << ": "
        << BatchSummaryMessage(inventory, counts.read, counts.lastLine, counts.projects, counts.failed) << "\n";
    if (code == ExitSuccess) return code;
    if (replacing) message += OutputLeftReason(outputPath);
    return fail(code, title, message);
}

}  // namespace pm
