#pragma once

// Many projects in one process: a pool of threads calculates them while the calling thread
// writes their results in input order, holding no more than a small window of results.

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "csv.h"

#include "inventory.h"
#include "inventory_rows.h"
#include "report.h"

namespace pm {

enum class BatchFormat { Json, Csv, GeoJson };

// One project of a batch as its source hands it out.
struct BatchJob {
    std::string file;                  // project file
    std::vector<std::string> cells;    // inventory row
    std::string error;                 // the row could not be read as CSV
    long line = 0;                     // line of the list or inventory where it begins (0: none)
    // The further rows of one crossing (an inventory's crossing_id), each with its line.
    std::vector<std::vector<std::string>> moreCells;
    std::vector<long> moreLines;
    std::string crossingError;         // the rows cannot be one crossing
    long Records() const { return 1 + static_cast<long>(moreCells.size()); }
    long LastLine() const { return moreLines.empty() ? line : moreLines.back(); }
    long index = 0;                    // place of the project in the batch, from 0
};

// The result of one project: its text (a JSON line, or CSV lines) and whether it failed.
struct BatchResult {
    std::string text;
    bool failed = false;
};

// Where the projects of a batch come from and how each one's result reads.
class BatchSource {
public:
    virtual ~BatchSource() = default;
    // The next project; false after the last, or when the source stops before its end.
    // Called by one thread at a time.
    virtual bool Next(BatchJob& job) = 0;
    // Why the source stopped before its end (a read error, a line too long, the output
    // named as an input); empty at its end.
    virtual std::string Failure() const { return {}; }
    // Calculates one project. Called on many threads at once.
    virtual BatchResult Result(const BatchJob& job, BatchFormat format) const = 0;
    // The CSV header line.
    virtual std::string CsvHeader() const = 0;
};

// How every project of a batch is calculated and shown: --method and --inlet over each
// project's own, the units of the results (--units), and whether the CSV takes the crossing
// columns (--crossing; an inventory whose header names a crossing column takes them anyway).
struct BatchOutputs {
    RunChoices choices;
    UnitSystemId units = UnitSystemId::SI;
    bool crossingColumns = false;
};

// A file's identity, its device and inode; none (Known() false) for what is no regular file.
struct FileIdentity {
    unsigned long long dev = 0, ino = 0;
    bool known = false;
    bool Known() const { return known; }
    bool operator==(const FileIdentity& o) const { return known && o.known && dev == o.dev && ino == o.ino; }
};
FileIdentity IdentityOfPath(const std::string& path);
FileIdentity IdentityOfFd(int fd);

// Most bytes of a line of a list: no path of the system is longer.
constexpr std::size_t MaxListLineBytes = 4095;

// Project files: those named first, then one path per line of list (when given; line ends
// LF, CR LF or CR; blank lines are skipped). A read error, a line longer than
// MaxListLineBytes or a line naming the file of output (when known) stops the source.
// outputs.choices (--method, --inlet) override those of every project, as with `run`.
std::unique_ptr<BatchSource> FileBatchSource(std::vector<std::string> files, std::istream* list,
                                             const BatchOutputs& outputs = {}, FileIdentity output = {});

// The rows of an inventory whose header has been read into layout (by the reader, which
// goes on with the rows). Each row is decoded as a project file is: UTF-8 when it is valid
// UTF-8, else Windows-1252.
std::unique_ptr<BatchSource> InventoryBatchSource(InventoryLayout layout, CsvReader& rows,
                                                  const BatchOutputs& outputs = {});
std::unique_ptr<BatchSource> InventoryBatchSource(InventoryLayout layout, std::unique_ptr<InventoryRows> rows,
                                                  const BatchOutputs& outputs = {});

// Calculates one inventory row as a batch does: the project of its cells (readError, when
// set, is why the row could not be read), with the choices over the row's own, into run, its
// outputs in units.
void RunInventoryRow(const InventoryLayout& layout, const std::vector<std::string>& cells,
                     const std::string& readError, const RunChoices& choices, ProjectRun& run,
                     UnitSystemId units = UnitSystemId::SI);

// The rows of an inventory as a batch takes them: one row, or the consecutive rows of one
// crossing_id in one job (a crossing_id that comes again after other rows makes its rows fail).
// read hands out the next row (its cells, error and line); false at the end.
class CrossingRowGatherer {
public:
    explicit CrossingRowGatherer(const InventoryLayout& layout) : layout_(&layout) {}
    bool Next(BatchJob& job, const std::function<bool(BatchJob&)>& read);

private:
    const InventoryLayout* layout_;
    std::optional<BatchJob> pending_;       // the row read after the last crossing's rows
    std::vector<std::string> crossings_;    // the crossing_ids handed out
};

// Calculates the row, or the rows of one crossing, of a job as a batch does (RunInventoryRow).
void RunInventoryJob(const InventoryLayout& layout, const BatchJob& job, const RunChoices& choices, ProjectRun& run,
                     UnitSystemId units = UnitSystemId::SI);

struct BatchCounts {
    long read = 0;         // projects (inventory rows) the source handed out
    long projects = 0;     // results written
    long failed = 0;       // of those, the failed ones
    long lastLine = 0;     // line where the last project (inventory row) read began (0: none)
    int threads = 0;       // threads that calculated
    int threadError = 0;   // errno of the first thread that could not be started
    bool writeFailed = false;   // the output refused a write: the batch stopped there
    std::string programError;   // an exception ended the reading of the source
};

// Results held at most, per thread, while they wait for those before them to be written.
constexpr long BatchWindowPerThread = 64;

// Starts a thread running body; 0, or the errno when the system could not start one. Tests
// pass one that refuses.
using ThreadStarter = std::function<int(std::thread& thread, std::function<void()> body)>;
int StartThread(std::thread& thread, std::function<void()> body);

// Calculates every project of source on up to `threads` threads (those that could be started;
// none started, nothing is written) and writes the results to out in input order (after the
// CSV header unless header is false); the first write that fails stops the batch. progress,
// when set, is called on the calling thread after each result is written, with the number
// written.
BatchCounts RunBatch(BatchSource& source, BatchFormat format, bool header, int threads, std::ostream& out,
                     const std::function<void(long done)>& progress = {}, const ThreadStarter& start = StartThread);

// Records of CSV text or lines of a list, for the progress total (stream read to its end);
// -1 when reading stops before the end.
long CountCsvRecords(std::istream& in);
long CountListLines(std::istream& in);

// The progress line: count (of total when known, total < 0 otherwise), rate and, with a
// total, the time left; seconds since the start.
std::string ProgressText(long done, long total, double seconds);

}  // namespace pm

namespace pm {

// The options of `pontemark-cli batch`.
struct BatchArgs {
    std::vector<std::string> files;
    std::string list;        // file of project paths, "-" for stdin, empty for none
    std::string inventory;   // inventory CSV, "-" for stdin, GeoJSON or GeoPackage; empty for none
    std::string layer;       // layer of a GeoPackage inventory; empty for its only one
    std::string columns;     // column map of the inventory (--columns), empty for none
    std::string geojson;     // write the results of an inventory as GeoJSON features here ("-": stdout)
    int jobs = 0;            // threads; 0 for one per core
    bool csv = false;        // CSV rows in place of JSON lines
    bool noHeader = false;   // leave the CSV header out (for chunks after the first)
    std::string output;      // file to write, empty for stdout
    RunChoices choices;      // --method and --inlet over every project's own
    UnitSystemId units = UnitSystemId::SI;  // --units
    bool crossingColumns = false;           // --crossing
};

// Runs `batch`: results to stdout or the output file (-o: a temporary file in its folder, put
// in place whole at the end, removed on failure; an existing device or pipe is written
// directly), a progress bar on stderr when stderr is a terminal (and the results do not go
// to a terminal too; with a total only when the input is a regular file), then the count of
// projects read and results written; errors of the batch itself (not of its projects) as
// "<title>: <message>" on err.
// Returns the exit status: 0 when every project was run, whatever their outcome; 1 for a
// usage error; 2 for an inventory whose header is unusable; 3 when a list, inventory or
// output cannot be opened, read or written, or the output is the same file as an input
// (refused before anything is written); 4 when no thread could be started.
int BatchCommand(const BatchArgs& args, std::ostream& err);

}  // namespace pm
