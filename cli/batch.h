#pragma once

// Many projects in one process: a pool of threads calculates them while the calling thread
// writes their results in input order, holding no more than a small window of results.

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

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
    // The next project; false after the last. Called by one thread at a time.
    virtual bool Next(BatchJob& job) = 0;
    // Calculates one project. Called on many threads at once.
    virtual BatchResult Result(const BatchJob& job, BatchFormat format) const = 0;
    // The CSV header line.
    virtual std::string CsvHeader() const = 0;
};

// Project files: those named first, then one path per line of list (when given; blank
// lines are skipped, a CR before the line end dropped).
// choices (--method, --inlet) override those of every project, as with `run`.
std::unique_ptr<BatchSource> FileBatchSource(std::vector<std::string> files, std::istream* list,
                                             const RunChoices& choices = {});

// The rows of an inventory whose header has been read into layout.
std::unique_ptr<BatchSource> InventoryBatchSource(InventoryLayout layout, std::istream& rows,
                                                  const RunChoices& choices = {});
std::unique_ptr<BatchSource> InventoryBatchSource(InventoryLayout layout, std::unique_ptr<InventoryRows> rows,
                                                  const RunChoices& choices = {});

// Calculates one inventory row as a batch does: the project of its cells (readError, when
// set, is why the row could not be read), with the choices over the row's own, into run.
void RunInventoryRow(const InventoryLayout& layout, const std::vector<std::string>& cells,
                     const std::string& readError, const RunChoices& choices, ProjectRun& run);

struct BatchCounts {
    long projects = 0;
    long failed = 0;
};

// Results held at most, per thread, while they wait for those before them to be written.
constexpr long BatchWindowPerThread = 64;

// Calculates every project of source on `threads` threads and writes the results to out in
// input order (after the CSV header unless header is false). progress, when set, is called
// on the calling thread after each result is written, with the number written.
BatchCounts RunBatch(BatchSource& source, BatchFormat format, bool header, int threads, std::ostream& out,
                     const std::function<void(long done)>& progress = {});

// Records of CSV text or lines of a list, for the progress total (stream read to its end).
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
    std::string geojson;     // write the results of an inventory as GeoJSON features here ("-": stdout)
    int jobs = 0;            // threads; 0 for one per core
    bool csv = false;        // CSV rows in place of JSON lines
    bool noHeader = false;   // leave the CSV header out (for chunks after the first)
    std::string output;      // file to write, empty for stdout
    RunChoices choices;      // --method and --inlet over every project's own
};

// Runs `batch`: results to the output, a progress bar on stderr when stderr is a terminal
// (and the results do not go to a terminal too),
// errors of the batch itself (not of its projects) as "<title>: <message>" on err.
// Returns the exit status: 0 when every project was run, whatever their outcome; 1 for
// a usage error; 3 when a list, inventory or output file could not be opened.
int BatchCommand(const BatchArgs& args, std::ostream& out, std::ostream& err);

}  // namespace pm
