// Batch throughput: projects per second on 1, 4 and all threads of one process, the scaling
// efficiency against one thread measured in the same run, one `batch` process against one
// `run` process per project, and (when the build has it) the batch and the writing of its
// JSON lines and CSV rows against the code before (bench/before), side by side.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <thread>

#include "batch.h"
#include "regression_projects.h"
#include "results_csv.h"
#include "results_json.h"
#include "side_by_side.h"
#ifdef PM_BENCH_BEFORE
#include "before.h"
#endif

extern char** environ;

namespace {

// A stream that drops what it is given, as -o /dev/null would.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The regression and example projects repeated to at least n.
std::vector<std::string> Projects(std::size_t n)
{
    const std::vector<std::string> base = pmbench::RegressionProjectFiles();
    std::vector<std::string> files;
    while (files.size() < n) files.insert(files.end(), base.begin(), base.end());
    files.resize(n);
    return files;
}

int Cores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

long Batch(const std::vector<std::string>& files, int threads, bool csv)
{
    NullBuffer buf;
    std::ostream out(&buf);
    auto source = pm::FileBatchSource(files, nullptr);
    return pm::RunBatch(*source, csv ? pm::BatchFormat::Csv : pm::BatchFormat::Json, true, threads, out).projects;
}

double BatchSeconds(const std::vector<std::string>& files, int threads)
{
    const auto t0 = std::chrono::steady_clock::now();
    Batch(files, threads, false);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

constexpr std::size_t BatchSize = 4000;

// Projects per second, and per second per thread, at a given number of threads (0: all cores).
void BM_BatchThroughput(benchmark::State& state)
{
    const int threads = state.range(0) > 0 ? static_cast<int>(state.range(0)) : Cores();
    const std::vector<std::string> files = Projects(BatchSize);
    double seconds = 0;
    for (auto _ : state) {
        const double s = BatchSeconds(files, threads);
        state.SetIterationTime(s);
        seconds += s;
    }
    const double rate = static_cast<double>(files.size() * state.iterations()) / seconds;
    state.counters["threads"] = threads;
    state.counters["projects_per_s"] = rate;
    state.counters["per_s_per_thread"] = rate / threads;
}
BENCHMARK(BM_BatchThroughput)->Arg(1)->Arg(4)->Arg(0)->MinWarmUpTime(0.5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Scaling efficiency: the rate per thread on 4 and on all threads over the rate on one,
// each iteration timing all three side by side.
void BM_BatchScaling(benchmark::State& state)
{
    const std::vector<std::string> files = Projects(BatchSize);
    const int all = Cores();
    double t1 = 0, t4 = 0, tAll = 0;
    for (auto _ : state) {
        t1 += BatchSeconds(files, 1);
        t4 += BatchSeconds(files, 4);
        tAll += BatchSeconds(files, all);
    }
    state.counters["cores"] = all;
    state.counters["speedup_4"] = t1 / t4;
    state.counters["efficiency_4"] = t1 / t4 / 4;
    state.counters["speedup_all"] = t1 / tAll;
    state.counters["efficiency_all"] = t1 / tAll / all;
}
BENCHMARK(BM_BatchScaling)->Iterations(3)->Unit(benchmark::kMillisecond);

int Spawn(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int status = -1;
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&fa);
    return status;
}

// One `batch` process over n projects (PM_BENCH_PROCESS_PROJECTS, default 1000) against
// n `run` processes one after the other: speedup with the batch on one thread (per core),
// speedup_all with the batch on its default of one thread per core.
void BM_OneBatchVersusRunPerProject(benchmark::State& state)
{
    const char* env = std::getenv("PM_BENCH_PROCESS_PROJECTS");
    const std::size_t n = env ? std::strtoul(env, nullptr, 10) : 1000;
    const std::vector<std::string> files = Projects(n);
    const std::filesystem::path list = std::filesystem::temp_directory_path() / "pm-bench-batch-list.txt";
    {
        std::ofstream out(list);
        for (const std::string& f : files) out << f << "\n";
    }
    double runs = 0, batch = 0, batchAll = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (const std::string& f : files) Spawn({PM_CLI_EXE, "run", "--json", f});
        auto t1 = std::chrono::steady_clock::now();
        Spawn({PM_CLI_EXE, "batch", "--jobs", "1", "--list", list.string(), "-o", "/dev/null"});
        auto t2 = std::chrono::steady_clock::now();
        Spawn({PM_CLI_EXE, "batch", "--list", list.string(), "-o", "/dev/null"});
        auto t3 = std::chrono::steady_clock::now();
        runs += std::chrono::duration<double>(t1 - t0).count();
        batch += std::chrono::duration<double>(t2 - t1).count();
        batchAll += std::chrono::duration<double>(t3 - t2).count();
    }
    std::filesystem::remove(list);
    state.counters["projects"] = static_cast<double>(n);
    state.counters["run_calls_s"] = runs / state.iterations();
    state.counters["batch_call_s"] = batch / state.iterations();
    state.counters["batch_all_s"] = batchAll / state.iterations();
    state.counters["speedup"] = runs / batch;
    state.counters["speedup_all"] = runs / batchAll;
}
BENCHMARK(BM_OneBatchVersusRunPerProject)->Iterations(1)->Unit(benchmark::kMillisecond);

#ifdef PM_BENCH_BEFORE
// The batch before and now in turn, JSON lines (second argument 0) or CSV (1), on 1, 4 and
// all threads (0): speedup and microseconds per project on each side.
void BM_BatchVersusBefore(benchmark::State& state)
{
    const int threads = state.range(0) > 0 ? static_cast<int>(state.range(0)) : Cores();
    const bool csv = state.range(1) != 0;
    const std::vector<std::string> files = Projects(BatchSize);
    pmbench::SideBySide(state, "project", [&] { return pmbench::before::Batch(files, threads, csv); },
                        [&] { return Batch(files, threads, csv); });
    state.counters["threads"] = threads;
}
BENCHMARK(BM_BatchVersusBefore)
    ->ArgsProduct({{1, 4, 0}, {0, 1}})
    ->ArgNames({"threads", "csv"})
    ->Unit(benchmark::kMillisecond);

// The regression and example projects of one culvert each whose outputs the code before
// wrote as today's: no crossing (it had none) and no failure that names its cause (it named none).
std::vector<std::string> WritingFiles()
{
    std::vector<std::string> out;
    for (const std::string& f : pmbench::CulvertFiles()) {
        pm::ProjectRun run;
        pm::RunProjectFile(f, run);
        if (run.status.cause.empty()) out.push_back(f);
    }
    return out;
}

// The results of `run` written as batch JSON lines (0) or CSV rows (1), every regression
// and example project of one culvert calculated beforehand, before and now in turn.
void BM_WritingVersusBefore(benchmark::State& state)
{
    const bool csv = state.range(0) != 0;
    const std::vector<std::string> texts = pmbench::ReadTexts(WritingFiles());
    pmbench::before::Projects before(texts);
    before.PrepareWriting();
    const pmbench::CurrentProjects projects(texts);
    std::vector<pm::ProjectRun> runs;
    for (const pm::Project& p : projects.projects) {
        pm::ProjectRun run;
        run.prj = p;
        pm::CalculateRun(run);
        runs.push_back(std::move(run));
    }
    auto now = [&] {
        std::size_t bytes = 0;  // the bytes written, as before.WriteAll counts them
        for (const pm::ProjectRun& run : runs) {
            if (csv) {
                const pm::ResultTable t = pm::TableOf(run);
                bytes += pm::ResultsCsvRows({run.prj.ProjectDescription}, t, pm::CsvLayout::Culvert).size();
            } else {
                // As a batch writes its JSON line: the file first, then the object of `run --json`.
                std::string line;
                pm::JsonWriter w(line);
                w.BeginObject();
                w.Key("file").String(run.prj.ProjectDescription);
                pm::WriteRunJsonMembers(w, pm::TableOf(run));
                w.EndObject();
                line += '\n';
                bytes += line.size();
            }
        }
        return bytes;
    };
    if (before.WriteAll(csv) != now()) {
        state.SkipWithError("before and now write texts of different lengths");
        return;
    }
    const long projectCount = static_cast<long>(runs.size());
    pmbench::SideBySide(
        state, "project",
        [&] {
            benchmark::DoNotOptimize(before.WriteAll(csv));
            return projectCount;
        },
        [&] {
            benchmark::DoNotOptimize(now());
            return projectCount;
        });
}
BENCHMARK(BM_WritingVersusBefore)->Arg(0)->Arg(1)->ArgName("csv")->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
