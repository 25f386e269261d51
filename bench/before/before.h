#pragma once

// The engine, project and command-line libraries as they stood before the current round of
// speed work (built from the commit named in bench/CMakeLists.txt, in a namespace of their
// own), so that a benchmark can time today's code against them in one run. Projects come
// in as project file texts, read by the reader of that commit.
#include <memory>
#include <string>
#include <vector>

namespace pmbench::before {

class Projects {
public:
    // Reads every text; keeps those that read and pass their checks, in order.
    explicit Projects(const std::vector<std::string>& fileTexts);
    ~Projects();
    std::size_t Size() const;

    // Calculates every project once, by the refined method when refined is set, else by
    // the specified method; returns the discharges of the projects that calculated.
    long RunAll(bool refined = false) const;

    // The performance curve of every project in `points` points from a tenth of its largest
    // design flood (its largest discharge without floods) to one and a half times it;
    // returns the points that calculated.
    long CurveAll(int points) const;

    // Calculates every project once and keeps the results for WriteAll.
    void PrepareWriting();
    // Writes the results kept by PrepareWriting as batch JSON lines (csv false) or CSV
    // rows, each led by the project's description; returns the bytes written.
    std::size_t WriteAll(bool csv) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A batch of the project files on `threads` threads, JSON lines or CSV, the output dropped;
// returns the results written.
long Batch(const std::vector<std::string>& files, int threads, bool csv);

}  // namespace pmbench::before
