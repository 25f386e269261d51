// Memory of a long inventory read through a column map: the peak resident size of one
// `pontemark-cli batch --inventory --columns` process over 1,000,000 rows against one over
// 10,000 rows, measured side by side (the goal: flat, under 50 MB). The rows are a survey in
// feet and per cent (the shipped NAACC map, with a design discharge and a tailwater mapped too),
// no elevations, one discharge each, and no road fill height (which would make each row a
// crossing with a capacity search, 50 times the work, for the same memory).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* const Rows[] = {
    "Round Culvert,Concrete,Headwall,3,3,40,1.5",
    "Round Culvert,Metal,Projecting,2,2,30,2",
    "Box Culvert,Concrete,Wingwalls,6,4,50,0.5",
    "Pipe Arch/Elliptical Culvert,Metal,Mitered to Slope,5,3.5,45,1",
};

std::string WriteInventory(long n)
{
    const fs::path p = fs::temp_directory_path() / ("pm-bench-inventory-" + std::to_string(n) + ".csv");
    std::ofstream out(p, std::ios::binary);
    out << "Naacc_Culvert_Id,Survey_Id,Inlet_Structure_Type,Material,Inlet_Type,Inlet_Width,Inlet_Height,"
           "Crossing_Structure_Length,Slope_Percent,Design_Q,TW\n";
    for (long k = 0; k < n; ++k)
        out << k << "," << k / 2 << "," << Rows[k % 4] << "," << 10 + k % 17 << ",-0." << 1 + k % 8 << "\n";
    return p.string();
}

std::string WriteMap()
{
    const fs::path p = fs::temp_directory_path() / "pm-bench-inventory-map.csv";
    std::ifstream shipped(std::string(PM_EXAMPLES_DIR) + "/inventories/naacc-columns.csv", std::ios::binary);
    std::ofstream out(p, std::ios::binary);
    out << shipped.rdbuf() << "Design_Q,discharge_1,cfs,,\nTW,tailwater_elev_1,ft,,\n";
    return p.string();
}

// Peak resident size (MB) of one batch process over the inventory; -1 when it failed.
double PeakMegabytes(const std::string& inventory, const std::string& map)
{
    std::vector<std::string> args{PM_CLI_EXE, "batch", "--inventory", inventory, "--columns", map,
                                  "--jobs",   "4",     "--csv",       "-o",      "/dev/null"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int status = -1;
    rusage use{};
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0) wait4(pid, &status, 0, &use);
    posix_spawn_file_actions_destroy(&fa);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return use.ru_maxrss / 1024.0;  // kilobytes on Linux
}

void BM_InventoryThroughAColumnMap(benchmark::State& state)
{
    const std::string map = WriteMap();
    const std::string small = WriteInventory(10000), large = WriteInventory(1000000);
    double smallMb = 0, largeMb = 0;
    for (auto _ : state) {
        smallMb = PeakMegabytes(small, map);
        largeMb = PeakMegabytes(large, map);
        if (smallMb < 0 || largeMb < 0) state.SkipWithError("the batch failed");
    }
    fs::remove(small);
    fs::remove(large);
    fs::remove(map);
    state.counters["rows"] = 1000000;
    state.counters["peak_mb_10k_rows"] = smallMb;
    state.counters["peak_mb_1m_rows"] = largeMb;
    state.counters["growth_1m_over_10k"] = largeMb / smallMb;
    state.counters["share_of_50mb_goal"] = largeMb / 50;
}
BENCHMARK(BM_InventoryThroughAColumnMap)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
