// Compiled with the sources of the commit before, whose namespace is renamed for this
// library only: every name below is that commit's.
#include "before.h"

#include <algorithm>
#include <ostream>
#include <streambuf>

#include "batch.h"
#include "calculation.h"
#include "project_file.h"
#include "report.h"
#include "results_csv.h"
#include "validation.h"

namespace pmbench::before {

struct Projects::Impl {
    std::vector<pm::Project> projects;
    std::vector<pm::ProjectRun> runs;  // calculated by PrepareWriting
};

Projects::Projects(const std::vector<std::string>& fileTexts) : impl_(std::make_unique<Impl>())
{
    for (const std::string& text : fileTexts) {
        pm::Project prj;
        pm::ResetProject(prj);
        if (pm::ParseProjectFileText(prj, text) != pm::FileRead::Ok || prj.InputErrorCount != 0) continue;
        prj.ShapeName = pm::ShapeNameOf(prj.ShapeCode);
        pm::Project trial = prj;
        pm::ValidateProject(trial);
        if (trial.InputErrorCount == 0) impl_->projects.push_back(prj);
    }
}

Projects::~Projects() = default;

std::size_t Projects::Size() const { return impl_->projects.size(); }

long Projects::RunAll(bool refined) const
{
    long discharges = 0;
    for (const pm::Project& p : impl_->projects) {
        pm::Project prj = p;
        prj.Method = refined ? pm::CalcMethod::Refined : pm::CalcMethod::Specified;
        pm::RunResults res;
        if (pm::Calculate(prj, res).ok) discharges += prj.DischargeCount;
    }
    return discharges;
}

long Projects::CurveAll(int points) const
{
    long computed = 0;
    for (const pm::Project& p : impl_->projects) {
        pm::Project prj = p;
        double largest = 0;
        for (int i = 1; i <= prj.Xing.FloodCount; ++i) largest = std::max(largest, prj.Xing.FloodDischarge[i]);
        for (int i = 1; largest == 0 && i <= prj.DischargeCount; ++i) largest = std::max(largest, prj.Discharge[i]);
        pm::PerformanceCurve curve;
        if (!pm::CalculateCurve(prj, largest / 10, 1.5 * largest, points, curve).ok) continue;
        for (const pm::CrossingPoint& pt : curve.Point) computed += pt.Ok ? 1 : 0;
    }
    return computed;
}

void Projects::PrepareWriting()
{
    impl_->runs.clear();
    for (const pm::Project& p : impl_->projects) {
        pm::ProjectRun run;
        run.prj = p;
        pm::CalculateRun(run);
        impl_->runs.push_back(std::move(run));
    }
}

std::size_t Projects::WriteAll(bool csv) const
{
    std::size_t bytes = 0;
    for (const pm::ProjectRun& run : impl_->runs) {
        if (csv) {
            bytes += pm::ResultsCsvRows({run.prj.ProjectDescription}, run).size();
        } else {
            // As a batch writes its JSON line: the file first, then the object of `run --json`.
            nlohmann::ordered_json line;
            line["file"] = run.prj.ProjectDescription;
            const nlohmann::ordered_json body = pm::RunJson(run);
            for (const auto& [key, value] : body.items()) line[key] = value;
            bytes += pm::JsonText(line).size() + 1;
        }
    }
    return bytes;
}

namespace {

class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace

long Batch(const std::vector<std::string>& files, int threads, bool csv)
{
    NullBuffer buf;
    std::ostream out(&buf);
    auto source = pm::FileBatchSource(files, nullptr);
    return pm::RunBatch(*source, csv ? pm::BatchFormat::Csv : pm::BatchFormat::Json, true, threads, out).projects;
}

}  // namespace pmbench::before
