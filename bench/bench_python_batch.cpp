// The Python module's batch against the command line's on the same threads, side by side in
// each iteration: `pontemark-cli batch --inventory --csv` over an inventory of 10,000 rows
// (the shipped inventory repeated), as a process from start to end, and pontemark.batch over
// the same rows as a data frame and as a list of dicts, timed inside a Python process that
// has read the inventory (bench/python_batch.py). ratio = Python seconds / command-line seconds.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int Rows = 10000;

std::vector<std::string> InventoryLines()
{
    std::ifstream in(std::string(PM_EXAMPLES_DIR) + "/inventories/road-culverts.csv");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The shipped inventory repeated to Rows rows, each with an id of its own.
std::string WriteInventory()
{
    const std::vector<std::string> lines = InventoryLines();
    const std::string path = (std::filesystem::temp_directory_path() / "pm-bench-python-inventory.csv").string();
    std::ofstream out(path);
    out << lines[0] << "\n";
    for (int k = 0; k < Rows; ++k) {
        const std::string& row = lines[1 + k % (lines.size() - 1)];
        const std::size_t comma = row.find(',');
        out << row.substr(0, comma) << "#" << k << row.substr(comma) << "\n";
    }
    return path;
}

double CliSeconds(const std::string& inventory, int threads)
{
    const std::string jobs = std::to_string(threads);
    std::vector<std::string> args{PM_CLI_EXE, "batch", "--inventory", inventory, "--csv", "--jobs", jobs, "-o", "/dev/null"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int status = -1;
    const auto t0 = std::chrono::steady_clock::now();
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    const auto t1 = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&fa);
    return std::chrono::duration<double>(t1 - t0).count();
}

// Seconds of pontemark.batch over a data frame and over a list of dicts; 0 when the script failed.
std::pair<double, double> PythonSeconds(const std::string& inventory, int threads)
{
    const std::string command = "PYTHONPATH='" PM_PYTHON_DIR "' '" PM_PYTHON_EXE "' '" PM_BENCH_DIR
                                "/python_batch.py' '" + inventory + "' " + std::to_string(threads);
    FILE* p = popen(command.c_str(), "r");
    if (!p) return {0, 0};
    char buf[256] = {};
    const std::size_t n = fread(buf, 1, sizeof buf - 1, p);
    pclose(p);
    std::istringstream in(std::string(buf, n));
    double frame = 0, records = 0;
    in >> frame >> records;
    return {frame, records};
}

void BM_PythonBatchVersusCli(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    const std::string inventory = WriteInventory();
    double cli = 0, frame = 0, records = 0;
    for (auto _ : state) {
        cli += CliSeconds(inventory, threads);
        const auto [f, r] = PythonSeconds(inventory, threads);
        if (f <= 0) {
            state.SkipWithError("bench/python_batch.py failed");
            break;
        }
        frame += f;
        records += r;
    }
    std::filesystem::remove(inventory);
    const double n = static_cast<double>(state.iterations());
    state.counters["rows"] = Rows;
    state.counters["threads"] = threads;
    state.counters["cli_s"] = cli / n;
    state.counters["python_frame_s"] = frame / n;
    state.counters["python_dicts_s"] = records / n;
    state.counters["ratio_frame"] = frame / cli;
    state.counters["ratio_dicts"] = records / cli;
}
BENCHMARK(BM_PythonBatchVersusCli)->Arg(1)->Arg(4)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
