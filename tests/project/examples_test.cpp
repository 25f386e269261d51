#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "project_file.h"
#include "validation.h"

namespace fs = std::filesystem;

namespace {

TEST(Examples, EveryExampleReadsValidatesAndIsWrittenAsShipped)
{
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(PM_EXAMPLES_DIR))
        if (e.path().extension() == ".csv") files.push_back(e.path());
    ASSERT_FALSE(files.empty());
    EXPECT_TRUE(fs::exists(fs::path(PM_EXAMPLES_DIR) / "round-mild-given-tw.csv"));

    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        pm::Project p;
        pm::LoadProjectFile(p, f.string());
        ASSERT_EQ(p.InputErrorCount, 0) << f;
        p.ShapeName = pm::ShapeNameOf(p.ShapeCode);
        pm::ValidateProject(p);
        EXPECT_EQ(p.InputErrorCount, 0) << f << ": " << p.InputErrorMessage;
        EXPECT_EQ(pm::ProjectFileText(p), bytes) << f;
    }
}

}  // namespace
