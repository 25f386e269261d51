#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "project_file.h"

namespace fs = std::filesystem;

namespace {

const char* const Example =
    "\"\",1\r\n"
    "101.5,100.2,30,0.013,0.5,1\r\n"
    "1.2\r\n"
    "2,2\r\n"
    "1,100.9\r\n"
    "2.5,101.35\r\n";

pm::Project ExampleProject()
{
    pm::Project p;
    p.UsInvertElev = 101.5;
    p.DsInvertElev = 100.2;
    p.CulvertLength = 30;
    p.ManningN = 0.013;
    p.EntranceLossCoeff = 0.5;
    p.ExitLossCoeff = 1;
    p.CulvertRise = 1.2;
    p.TailwaterMethod = 2;
    p.DischargeCount = 2;
    p.Discharge[1] = 1;
    p.Discharge[2] = 2.5;
    p.TailwaterElev[1] = 100.9;
    p.TailwaterElev[2] = 101.35;
    return p;
}

// Every input holds a value of its own, whatever the shape and method.
pm::Project Full(int shape, int method, int channel)
{
    pm::Project p;
    p.ProjectDescription = "Mill Creek, Sta. 2+450";
    p.UsInvertElev = 52.31;
    p.DsInvertElev = 51.9;
    p.CulvertLength = 24.5;
    p.ManningN = 0.024;
    p.EntranceLossCoeff = 0.7;
    p.ExitLossCoeff = 1;
    p.ShapeCode = shape;
    p.ShapeName = "kept in memory only";
    p.CulvertRise = 1.35;
    p.CulvertSpan = 2.1;
    p.TopRadius = 1.2;
    for (int i = 1; i <= pm::MaxTableRows; ++i) {
        p.UserDepth[i] = 0.25 * (i - 1);
        p.UserTopWidth[i] = 1 + 0.1 * i;
        p.ChannelUserDepth[i] = 0.5 * (i - 1);
        p.ChannelUserTopWidth[i] = 4 + i;
    }
    p.UserPairCount = 6;
    p.TailwaterMethod = method;
    p.DischargeCount = 3;
    for (int i = 1; i <= pm::MaxDischarges; ++i) {
        p.Discharge[i] = 0.75 * i;
        p.TailwaterElev[i] = 52 + 0.1 * i;
    }
    p.ChannelShape = channel;
    p.ChannelBedElev = 51.8;
    p.ChannelSlope = 0.0035;
    p.ChannelManningN = 0.04;
    p.ChannelBedWidth = 3.5;
    p.ChannelSideSlope = 1.5;
    p.ChannelUserPairCount = 4;
    return p;
}

// What reading the file of Full() gives: the stored inputs, every other value at its default.
pm::Project Stored(const pm::Project& f)
{
    pm::Project e;
    e.ProjectDescription = f.ProjectDescription;
    e.UsInvertElev = f.UsInvertElev;
    e.DsInvertElev = f.DsInvertElev;
    e.CulvertLength = f.CulvertLength;
    e.ManningN = f.ManningN;
    e.EntranceLossCoeff = f.EntranceLossCoeff;
    e.ExitLossCoeff = f.ExitLossCoeff;
    e.ShapeCode = f.ShapeCode;
    if (f.ShapeCode <= 4) e.CulvertRise = f.CulvertRise;
    if (f.ShapeCode == 2) e.TopRadius = f.TopRadius;
    if (f.ShapeCode >= 2 && f.ShapeCode <= 4) e.CulvertSpan = f.CulvertSpan;
    if (f.ShapeCode == 5) {
        e.UserPairCount = f.UserPairCount;
        for (int i = 1; i <= f.UserPairCount; ++i) {
            e.UserDepth[i] = f.UserDepth[i];
            e.UserTopWidth[i] = f.UserTopWidth[i];
        }
        e.CulvertRise = f.UserDepth[f.UserPairCount];
    }
    e.TailwaterMethod = f.TailwaterMethod;
    e.DischargeCount = f.DischargeCount;
    for (int i = 1; i <= f.DischargeCount; ++i) {
        e.Discharge[i] = f.Discharge[i];
        if (f.TailwaterMethod == 2) e.TailwaterElev[i] = f.TailwaterElev[i];
    }
    if (f.TailwaterMethod == 1) {
        e.ChannelShape = f.ChannelShape;
        e.ChannelBedElev = f.ChannelBedElev;
        e.ChannelSlope = f.ChannelSlope;
        e.ChannelManningN = f.ChannelManningN;
        if (f.ChannelShape <= 2) e.ChannelBedWidth = f.ChannelBedWidth;
        if (f.ChannelShape == 2) e.ChannelSideSlope = f.ChannelSideSlope;
        if (f.ChannelShape == 3) {
            e.ChannelUserPairCount = f.ChannelUserPairCount;
            for (int i = 1; i <= f.ChannelUserPairCount; ++i) {
                e.ChannelUserDepth[i] = f.ChannelUserDepth[i];
                e.ChannelUserTopWidth[i] = f.ChannelUserTopWidth[i];
            }
        }
    }
    return e;
}

// Empty when the two projects hold the same data, else the first difference.
std::string Difference(const pm::Project& a, const pm::Project& b)
{
    std::ostringstream d;
#define PM_SAME(x) if (!(a.x == b.x)) d << #x << ' ';
    PM_SAME(ProjectDescription) PM_SAME(UsInvertElev) PM_SAME(DsInvertElev) PM_SAME(CulvertLength)
    PM_SAME(ManningN) PM_SAME(EntranceLossCoeff) PM_SAME(ExitLossCoeff) PM_SAME(ShapeCode)
    PM_SAME(ShapeName) PM_SAME(CulvertRise) PM_SAME(CulvertSpan) PM_SAME(TopRadius)
    PM_SAME(UserDepth) PM_SAME(UserTopWidth) PM_SAME(UserPairCount) PM_SAME(TailwaterMethod)
    PM_SAME(DischargeCount) PM_SAME(Discharge) PM_SAME(TailwaterElev) PM_SAME(ChannelShape)
    PM_SAME(ChannelBedElev) PM_SAME(ChannelSlope) PM_SAME(ChannelManningN) PM_SAME(ChannelBedWidth)
    PM_SAME(ChannelSideSlope) PM_SAME(ChannelUserDepth) PM_SAME(ChannelUserTopWidth)
    PM_SAME(ChannelUserPairCount) PM_SAME(InputErrorCount) PM_SAME(Method) PM_SAME(InletCode) PM_SAME(Xing)
    PM_SAME(DisplayUnits) PM_SAME(Curve) PM_SAME(TailwaterSource) PM_SAME(TwRating) PM_SAME(TwSection)
#undef PM_SAME
    return d.str();
}

pm::Project Parse(const std::string& bytes)
{
    pm::Project p;
    pm::ParseProjectFileText(p, bytes);
    return p;
}

TEST(ProjectFile, WritesTheExampleByteForByte)
{
    EXPECT_EQ(pm::ProjectFileText(ExampleProject()), Example);
    EXPECT_EQ(Difference(Parse(Example), ExampleProject()), "");
}

TEST(ProjectFile, KeepsTheStoredInputsOfEveryVariant)
{
    struct Case { int shape, method, channel; };
    const Case cases[] = {{1, 2, 1}, {2, 2, 1}, {3, 2, 1}, {4, 2, 1}, {5, 2, 1},
                          {1, 1, 1}, {4, 1, 2}, {5, 1, 3}, {2, 1, 3}};
    for (const auto& c : cases) {
        const pm::Project full = Full(c.shape, c.method, c.channel);
        const pm::Project back = Parse(pm::ProjectFileText(full));
        EXPECT_EQ(Difference(back, Stored(full)), "")
            << "shape " << c.shape << " method " << c.method << " channel " << c.channel;
    }
}

TEST(ProjectFile, WritesTheVariantLines)
{
    pm::Project p = Full(5, 1, 3);
    p.UserPairCount = 2;
    p.DischargeCount = 0;
    p.ChannelUserPairCount = 2;
    EXPECT_EQ(pm::ProjectFileText(p),
              "\"Mill Creek, Sta. 2+450\",5\r\n52.31,51.9,24.5,0.024,0.7,1\r\n2\r\n0,1.1\r\n0.25,1.2\r\n"
              "1,0\r\n3,51.8,0.0035,0.04\r\n2\r\n0,5\r\n0.5,6\r\n");
    p = Full(2, 1, 2);
    p.DischargeCount = 1;
    EXPECT_EQ(pm::ProjectFileText(p),
              "\"Mill Creek, Sta. 2+450\",2\r\n52.31,51.9,24.5,0.024,0.7,1\r\n1.35,2.1,1.2\r\n"
              "1,1\r\n0.75\r\n2,51.8,0.0035,0.04\r\n3.5,1.5\r\n");
}

TEST(ProjectFile, WritesRealsInFullWithoutTrailingZeros)
{
    struct Case { double value; const char* text; };
    const Case cases[] = {
        {30, "30"},          {0.013, "0.013"},          {-0.5, "-0.5"},      {-0.0, "0"},
        {1.0 / 3, "0.333333333333333"},                 {2.0 / 3, "0.666666666666667"},
        {1e15, "1000000000000000"},                     {1e-15, "0.000000000000001"},
        {123456789.123456789, "123456789.123457"},     {1.5e20, "1.5E+20"}, {-2e-20, "-2E-20"},
        {0.1 + 0.2, "0.3"},  {100.2, "100.2"},
    };
    for (const auto& c : cases) {
        pm::Project p = ExampleProject();
        p.UsInvertElev = c.value;
        const std::string text = pm::ProjectFileText(p);
        const std::string line2 = text.substr(text.find("\r\n") + 2);
        EXPECT_EQ(line2.substr(0, line2.find(',')), c.text) << c.value;
        // write, read, write gives the same bytes
        EXPECT_EQ(pm::ProjectFileText(Parse(text)), text) << c.value;
    }
}

TEST(ProjectFile, KeepsDescriptionsWithCommasQuotesAndAccents)
{
    struct Case { const char* description; const char* written; };
    const Case cases[] = {
        {"Creek, km 3+200, north", "\"Creek, km 3+200, north\""},
        {"Pipe \"A\" at Elm St", "\"Pipe \"\"A\"\" at Elm St\""},
        {"\"", "\"\"\"\""},
        {"Br\xC3\xBC" "cke \xE2\x80\x93 S\xC3\xBC" "d", "\"Br\xFC" "cke \x96 S\xFC" "d\""},  // Windows-1252
        {"\xD0\x9C\xD0\xBE\xD1\x81\xD1\x82", "\"\xD0\x9C\xD0\xBE\xD1\x81\xD1\x82\""},          // UTF-8
        {"\xC3\x83\xC2\xA9", "\"\xC3\x83\xC2\xA9\""},  // its 1252 bytes would read as UTF-8
    };
    for (const auto& c : cases) {
        pm::Project p = ExampleProject();
        p.ProjectDescription = c.description;
        const std::string text = pm::ProjectFileText(p);
        EXPECT_EQ(text.substr(0, text.find(",1\r\n")), c.written) << c.description;
        EXPECT_EQ(Difference(Parse(text), p), "") << c.description;
        EXPECT_EQ(pm::ProjectFileText(Parse(text)), text) << c.description;
    }
}

TEST(ProjectFile, ReadsWhatOtherWritersProduce)
{
    const pm::Project ex = ExampleProject();
    struct Case { const char* name; std::string text; };
    const Case cases[] = {
        {"line feeds", "\"\",1\n101.5,100.2,30,0.013,0.5,1\n1.2\n2,2\n1,100.9\n2.5,101.35\n"},
        {"carriage returns", "\"\",1\r101.5,100.2,30,0.013,0.5,1\r1.2\r2,2\r1,100.9\r2.5,101.35"},
        {"no leading zeros, exponents, signs",
         "\"\",1\r\n1.015e2,100.2,3E1,.013,+.5,1.\r\n1.2\r\n2,2\r\n1,100.9\r\n25e-1,101.35\r\n"},
        {"blanks around numbers", "  \"\" , 1 \r\n 101.5 ,\t100.2,30,0.013,0.5,1\r\n1.2\r\n 2 ,2\r\n1, 100.9\r\n2.5,101.35\r\n"},
        {"one field per line", "\"\"\r\n1\r\n101.5\r\n100.2\r\n30\r\n0.013\r\n0.5\r\n1\r\n1.2\r\n2\r\n2\r\n1\r\n100.9\r\n2.5\r\n101.35"},
        {"blank lines after the last field", std::string(Example) + "\r\n \r\n\t\r\n\n"},
        {"text after the closing quote", "\"\" junk,1\r\n101.5,100.2,30,0.013,0.5,1\r\n1.2\r\n2,2\r\n1,100.9\r\n2.5,101.35\r\n"},
        {"byte-order mark", "\xEF\xBB\xBF" + std::string(Example)},
    };
    for (const auto& c : cases) {
        pm::Project p = Parse(c.text);
        EXPECT_EQ(Difference(p, ex), "") << c.name;
    }

    pm::Project p = Parse("  Culvert 7,1\r\n101.5,100.2,30,0.013,0.5,1\r\n1.2\r\n2,0\r\n");
    EXPECT_EQ(p.InputErrorCount, 0);
    EXPECT_EQ(p.ProjectDescription, "Culvert 7");  // without quotes, leading blanks dropped
    p = Parse("\"two\r\nlines, one text\",1\r\n101.5,100.2,30,0.013,0.5,1\r\n1.2\r\n2,0\r\n");
    EXPECT_EQ(p.InputErrorCount, 0);
    EXPECT_EQ(p.ProjectDescription, "two\r\nlines, one text");
    p = Parse("\"Br\xFC" "cke\",1\r\n101.5,100.2,30,0.013,0.5,1\r\n1.2\r\n2,0\r\n");
    EXPECT_EQ(p.ProjectDescription, "Br\xC3\xBC" "cke");
    p = Parse("\"\",1\r\n101.5,100.2,30,0.013,0.5,1\r\n1.2\r\n1,0\r\n1,100,0.002,0.035\r\n3\r\n");
    EXPECT_EQ(p.InputErrorCount, 0) << "method 1 without discharges";
    EXPECT_EQ(p.ChannelBedWidth, 3);
}

TEST(ProjectFile, MalformedFilesFailCleanly)
{
    const std::string head = "\"\",1\r\n101.5,100.2,30,0.013,0.5,1\r\n1.2\r\n";
    std::string rows21 = "\"\",5\r\n101.5,100.2,30,0.013,0.5,1\r\n21\r\n";
    for (int i = 0; i < 21; ++i) rows21 += std::to_string(0.1 * i) + ",1\r\n";
    std::string chan21 = head + "1,1\r\n1\r\n3,100,0.002,0.035\r\n21\r\n";
    for (int i = 0; i < 21; ++i) chan21 += std::to_string(0.1 * i) + ",4\r\n";
    struct Case { const char* name; std::string text; };
    const Case cases[] = {
        {"empty file", ""},
        {"six discharges", head + "2,6\r\n1,2\r\n2,2\r\n3,2\r\n4,2\r\n5,2\r\n6,2\r\n"},
        {"21 culvert rows", rows21},
        {"21 channel rows", chan21},
        {"negative count", head + "2,-1\r\n"},
        {"shape 0", "\"\",0\r\n101.5,100.2,30,0.013,0.5,1\r\n1.2\r\n2,0\r\n"},
        {"shape 6", "\"\",6\r\n101.5,100.2,30,0.013,0.5,1\r\n1.2\r\n2,0\r\n"},
        {"method 3", head + "3,1\r\n1,100\r\n"},
        {"channel shape 4", head + "1,1\r\n1\r\n4,100,0.002,0.035\r\n3\r\n"},
        {"integer with a point", "\"\",1.0\r\n101.5,100.2,30,0.013,0.5,1\r\n1.2\r\n2,0\r\n"},
        {"integer with a plus", head + "+2,0\r\n"},
        {"text in a number", "\"\",1\r\n101.5,abc,30,0.013,0.5,1\r\n1.2\r\n2,0\r\n"},
        {"number with a unit", "\"\",1\r\n101.5,100.2,30 m,0.013,0.5,1\r\n1.2\r\n2,0\r\n"},
        {"empty number", "\"\",1\r\n101.5,,30,0.013,0.5,1\r\n1.2\r\n2,0\r\n"},
        {"empty line", "\"\",1\r\n\r\n101.5,100.2,30,0.013,0.5,1\r\n1.2\r\n2,0\r\n"},
        {"comma before a line end", "\"\",1\r\n101.5,100.2,30,0.013,0.5,1,\r\n1.2\r\n2,0\r\n"},
        {"number too large", "\"\",1\r\n1e999,100.2,30,0.013,0.5,1\r\n1.2\r\n2,0\r\n"},
        {"not a number", "\"\",1\r\nnan,100.2,30,0.013,0.5,1\r\n1.2\r\n2,0\r\n"},
        {"no closing quote", "\"Culvert,1\r\n101.5,100.2,30,0.013,0.5,1\r\n1.2\r\n2,0\r\n"},
        {"ends in line 2", "\"\",1\r\n101.5,100.2,30\r\n"},
        {"ends before the tailwater", head + "2,2\r\n1,100.9\r\n2.5\r\n"},
        {"ends after a comma", head + "2,1\r\n1,"},
        {"ends before the channel", head + "1,1\r\n1\r\n"},
        {"huge count", head + "2,99999999999999999999\r\n"},
    };
    for (const auto& c : cases) {
        pm::Project p;
        p.InputErrorCount = 7;
        pm::ParseProjectFileText(p, c.text);
        EXPECT_EQ(p.InputErrorCount, 1) << c.name;
        EXPECT_LE(p.DischargeCount, pm::MaxDischarges) << c.name;
        EXPECT_GE(p.DischargeCount, 0) << c.name;
        EXPECT_LE(p.UserPairCount, pm::MaxTableRows) << c.name;
        EXPECT_LE(p.ChannelUserPairCount, pm::MaxTableRows) << c.name;
    }
}

// A user-defined culvert saved before its table was entered reads back as it was saved.
TEST(ProjectFile, UserShapeWithoutRowsReadsBack)
{
    pm::Project saved = ExampleProject();
    saved.ProjectDescription = "Outfall, table still to come";
    saved.ShapeCode = 5;
    saved.CulvertRise = 0;
    saved.UserPairCount = 0;
    const std::string text = pm::ProjectFileText(saved);
    EXPECT_NE(text.find("\r\n0\r\n2,2\r\n"), std::string::npos);

    pm::Project read;
    read.CulvertRise = 9;
    pm::ParseProjectFileText(read, text);
    EXPECT_EQ(read.InputErrorCount, 0);
    EXPECT_EQ(read.ProjectDescription, saved.ProjectDescription);
    EXPECT_EQ(read.ShapeCode, 5);
    EXPECT_EQ(read.UserPairCount, 0);
    EXPECT_EQ(read.CulvertRise, 0);
    EXPECT_EQ(read.UsInvertElev, saved.UsInvertElev);
    EXPECT_EQ(read.DischargeCount, 2);
    EXPECT_EQ(read.TailwaterElev[2], saved.TailwaterElev[2]);
    EXPECT_EQ(pm::ProjectFileText(read), text);
}

// The project-data block: appended only for data off their defaults, in a fixed order.
TEST(ProjectBlock, WritesOnlyDataOffTheirDefaultsAndReadsThemBack)
{
    struct Case { pm::CalcMethod method; const char* inlet; std::string block; };
    const std::string head = "\"Pontemark project data\",1\r\n";
    const Case cases[] = {
        {pm::CalcMethod::Specified, "", ""},
        {pm::CalcMethod::Refined, "", head + "\"method\",\"refined\"\r\n\"end\"\r\n"},
        {pm::CalcMethod::Specified, "CM-PROJ", head + "\"inlet\",\"CM-PROJ\"\r\n\"end\"\r\n"},
        {pm::CalcMethod::Refined, "BOX-90-HW_2",
         head + "\"method\",\"refined\"\r\n\"inlet\",\"BOX-90-HW_2\"\r\n\"end\"\r\n"},
    };
    for (const auto& c : cases) {
        for (int variant = 0; variant < 3; ++variant) {
            // the plain lines of a short file, of one ending in a table and of one ending in a channel
            pm::Project p = variant == 0 ? ExampleProject() : Full(variant == 1 ? 5 : 4, variant == 1 ? 2 : 1, 2);
            const std::string plain = pm::ProjectFileText(p);
            p.Method = c.method;
            p.InletCode = c.inlet;
            const std::string text = pm::ProjectFileText(p);
            EXPECT_EQ(text, plain + c.block) << c.inlet << ' ' << variant;

            pm::Project back;
            EXPECT_EQ(pm::ParseProjectFileText(back, text), pm::FileRead::Ok) << c.inlet;
            EXPECT_EQ(back.InputErrorCount, 0);
            EXPECT_EQ(back.Method, c.method) << c.inlet << ' ' << variant;
            EXPECT_EQ(back.InletCode, c.inlet) << variant;
            EXPECT_EQ(pm::ProjectFileText(back), text) << "write, read, write " << c.inlet << ' ' << variant;
        }
    }
}

TEST(ProjectBlock, ReadsTheBlockAsOtherWritersLayItOut)
{
    struct Case { const char* name; std::string block; };
    const Case cases[] = {
        {"line feeds, keys in another order, blanks",
         "\n \"Pontemark project data\" , 1\n\"inlet\", \"RC-GROOVE-HW\" \n\n\"method\",\"refined\"\n\"end\"\n\n"},
        {"unquoted, no final line end", "Pontemark project data,1\r\ninlet,RC-GROOVE-HW\r\nmethod,refined\r\nend"},
        {"carriage returns", "\"Pontemark project data\",1\r\"method\",\"refined\"\r\"inlet\",\"RC-GROOVE-HW\"\r\"end\"\r"},
    };
    for (const auto& c : cases) {
        pm::Project p;
        EXPECT_EQ(pm::ParseProjectFileText(p, Example + c.block), pm::FileRead::Ok) << c.name;
        EXPECT_EQ(p.Method, pm::CalcMethod::Refined) << c.name;
        EXPECT_EQ(p.InletCode, "RC-GROOVE-HW") << c.name;
        pm::Project base = ExampleProject();
        base.Method = p.Method;
        base.InletCode = p.InletCode;
        EXPECT_EQ(Difference(p, base), "") << c.name;
    }
}

// A malformed block: a File Error naming the line, the plain data read in full, the block's
// data at their defaults. The plain lines of Example are lines 1 to 6.
TEST(ProjectBlock, MalformedBlocksNameTheLineAndKeepThePlainData)
{
    const std::string head = "\"Pontemark project data\",1\r\n";
    struct Case { const char* name; std::string block; int line; const char* what; };
    const Case cases[] = {
        {"a newer version", "\"Pontemark project data\",4\r\n\"method\",\"refined\"\r\n\"end\"\r\n", 7,
         "version 4, newer than this program reads (3)"},
        {"a key newer than its block", head + "\"barrels\",2\r\n\"tailwater source\",\"rating\"\r\n\"end\"\r\n", 9,
         "the key \"tailwater source\" needs a block of version 2"},
        {"version 0", "\"Pontemark project data\",0\r\n\"end\"\r\n", 7, "version"},
        {"version not a number", "\"Pontemark project data\",one\r\n\"end\"\r\n", 7, "version"},
        {"no version", "\"Pontemark project data\"\r\n\"end\"\r\n", 7, "version"},
        {"unknown key", head + "\"method\",\"refined\"\r\n\"colour\",\"blue\"\r\n\"end\"\r\n", 9,
         "unknown key \"colour\""},
        {"bad method", head + "\"method\",\"exact\"\r\n\"end\"\r\n", 8, "bad value \"exact\" of \"method\""},
        {"method in capitals", head + "\"method\",\"Refined\"\r\n\"end\"\r\n", 8, "bad value"},
        {"bad inlet code", head + "\"inlet\",\"RC GROOVE\"\r\n\"end\"\r\n", 8, "bad value \"RC GROOVE\" of \"inlet\""},
        {"empty inlet code", head + "\"inlet\",\"\"\r\n\"end\"\r\n", 8, "bad value"},
        {"missing field", head + "\"method\"\r\n\"end\"\r\n", 8, "\"method\" lacks a field"},
        {"extra field", head + "\"method\",\"refined\",2\r\n\"end\"\r\n", 8, "more fields than \"method\" takes"},
        {"key twice", head + "\"inlet\",\"A\"\r\n\"inlet\",\"B\"\r\n\"end\"\r\n", 9, "comes twice"},
        {"missing end", head + "\"method\",\"refined\"\r\n", 7, "no \"end\" line"},
        {"quote left open", head + "\"method\",\"refined\r\n\"end\"\r\n", 8, "quoted text"},
        {"text after a quote", head + "\"method\",\"refined\"x\r\n\"end\"\r\n", 8, "quoted text"},
        {"text after end", head + "\"method\",\"refined\"\r\n\"end\"\r\nmore\r\n", 10, "text after the \"end\" line"},
    };
    for (const auto& c : cases) {
        pm::Project p;
        p.Method = pm::CalcMethod::Specified;
        EXPECT_EQ(pm::ParseProjectFileText(p, Example + c.block), pm::FileRead::BlockFailed) << c.name;
        EXPECT_EQ(p.InputErrorCount, 1) << c.name;
        const std::string& m = p.InputErrorMessage;
        EXPECT_NE(m.find("project data in line " + std::to_string(c.line) + " of the selected file"), std::string::npos)
            << c.name << ": " << m;
        EXPECT_NE(m.find(c.what), std::string::npos) << c.name << ": " << m;
        pm::Project base = ExampleProject();
        base.InputErrorCount = 1;
        EXPECT_EQ(Difference(p, base), "") << c.name;  // the plain data, the block's at defaults
    }

    // The line count follows the file's own lines: a description over two lines, one field a line.
    pm::Project p;
    pm::ParseProjectFileText(p, "\"two\r\nlines\",1\r\n101.5,100.2,30,0.013,0.5,1\r\n1.2\r\n2,0\r\n\"Pontemark project data\",0\r\n");
    EXPECT_NE(p.InputErrorMessage.find("line 6 "), std::string::npos) << p.InputErrorMessage;
    pm::ParseProjectFileText(p, "\"\"\r\n1\r\n101.5\r\n100.2\r\n30\r\n0.013\r\n0.5\r\n1\r\n1.2\r\n2,0\r\nPontemark project data");
    EXPECT_NE(p.InputErrorMessage.find("line 11 "), std::string::npos) << p.InputErrorMessage;
    // A plain file that fails keeps the plain message.
    EXPECT_EQ(pm::ParseProjectFileText(p, "\"\",1\r\n"), pm::FileRead::Failed);
    EXPECT_EQ(p.InputErrorMessage, "Error reading from the selected file");
}

// Any other text after the plain lines is an error naming its line, read as a malformed
// block: the plain data kept, the block's at their defaults. Blank lines, and the end-of-file
// mark of old editors, are no text.
TEST(ProjectBlock, OtherTextAfterThePlainFileIsAnErrorNamingItsLine)
{
    struct Case { std::string tail; int line; };
    const Case others[] = {
        {"extra,lines\r\n", 7},
        {"\r\n \r\nnotes\r\n", 9},
        {"\n\rnotes", 9},
        {"\"unclosed\r\n", 7},
        {"\"Pontemark\",1\r\n", 7},
        {"\"pontemark project data\",1\r\n\"barrels\",3\r\n\"end\"\r\n", 7},
        {"  \"method\",\"refined\"\r\n\"end\"\r\n", 7},
        {"\r\n\x1a x", 8},
    };
    for (const Case& c : others) {
        pm::Project p;
        EXPECT_EQ(pm::ParseProjectFileText(p, Example + c.tail), pm::FileRead::BlockFailed) << c.tail;
        EXPECT_EQ(p.InputErrorMessage, "Error reading the project data in line " + std::to_string(c.line) +
                                           " of the selected file: the line \"Pontemark project data\" was "
                                           "expected after the project.")
            << c.tail;
        pm::Project base = ExampleProject();
        base.InputErrorCount = 1;
        EXPECT_EQ(Difference(p, base), "") << c.tail;
    }
    for (const char* blank : {"", "\r\n", " \t\r\n\n\r", "\x1a", "\r\n\x1a"}) {
        pm::Project p;
        EXPECT_EQ(pm::ParseProjectFileText(p, Example + std::string(blank)), pm::FileRead::Ok) << blank;
    }

    // A discharge count one too small leaves a pair after the plain lines: the file fails.
    std::string text = Example;
    text.replace(text.find("\r\n2,2\r\n"), 7, "\r\n2,1\r\n");
    pm::Project p;
    EXPECT_EQ(pm::ParseProjectFileText(p, text), pm::FileRead::BlockFailed);
    EXPECT_NE(p.InputErrorMessage.find("in line 6 of"), std::string::npos) << p.InputErrorMessage;
}

TEST(ProjectBlock, ResetSetsTheBlockDataToTheirDefaults)
{
    pm::Project p;
    EXPECT_EQ(p.Method, pm::CalcMethod::Specified);
    EXPECT_EQ(p.InletCode, "");
    p.Method = pm::CalcMethod::Refined;
    p.InletCode = "CM-PROJ";
    p.Xing.BarrelCount = 4;
    p.Xing.RoadKind = 1;
    p.Xing.FloodCount = 1;
    p.Xing.CriterionGiven[2] = 1;
    pm::ResetProject(p);
    EXPECT_EQ(p.Method, pm::CalcMethod::Specified);
    EXPECT_EQ(p.InletCode, "");
    EXPECT_EQ(p.Xing, pm::Crossing{});
}

// The crossing's lines of the block: each datum off its default, in the block's order.
TEST(ProjectBlock, KeepsTheCrossing)
{
    const std::string head = "\"Pontemark project data\",1\r\n", end = "\"end\"\r\n";
    struct Case {
        const char* name;
        void (*set)(pm::Crossing&);
        std::string lines;
    };
    const Case cases[] = {
        {"barrels", [](pm::Crossing& x) { x.BarrelCount = 3; }, "\"barrels\",3\r\n"},
        {"constant crest",
         [](pm::Crossing& x) {
             x.RoadKind = 1;
             x.CrestElev = 103.16;
             x.CrestLength = 40.5;
             x.CrestWidth = 9;
         },
         "\"road\",\"constant\"\r\n\"crest\",103.16,40.5\r\n\"crest width\",9\r\n"},
        {"crest profile, gravel",
         [](pm::Crossing& x) {
             x.RoadKind = 2;
             x.CrestPointCount = 3;
             x.CrestStation[1] = 0, x.CrestStation[2] = 20, x.CrestStation[3] = 45.25;
             x.CrestPointElev[1] = 103.5, x.CrestPointElev[2] = 103.1, x.CrestPointElev[3] = 103.6;
             x.CrestWidth = 7.5;
             x.RoadSurface = 2;
         },
         "\"road\",\"profile\"\r\n\"crest profile\",3,0,103.5,20,103.1,45.25,103.6\r\n"
         "\"crest width\",7.5\r\n\"surface\",\"gravel\"\r\n"},
        {"criteria, one of them nil",
         [](pm::Crossing& x) {
             x.CriterionGiven[1] = 1, x.CriterionValue[1] = 102.75;
             x.CriterionGiven[3] = 1, x.CriterionValue[3] = 4.5;
             x.CriterionGiven[4] = 1, x.CriterionValue[4] = 0;
             x.CriterionValue[2] = 1.5;  // not given: not kept
         },
         "\"allowable headwater\",102.75\r\n\"max outlet velocity\",4.5\r\n\"min road freeboard\",0\r\n"},
        {"design floods",
         [](pm::Crossing& x) {
             x.FloodCount = 2;
             x.FloodName[1] = "2-yr";
             x.FloodDischarge[1] = 3.5;
             x.FloodName[2] = "Q100, \"check\"";
             x.FloodDischarge[2] = 18;
         },
         "\"design floods\",2,\"2-yr\",3.5,\"Q100, \"\"check\"\"\",18\r\n"},
    };
    for (const auto& c : cases) {
        pm::Project p = ExampleProject();
        const std::string plain = pm::ProjectFileText(p);
        c.set(p.Xing);
        const std::string text = pm::ProjectFileText(p);
        EXPECT_EQ(text, plain + head + c.lines + end) << c.name;
        pm::Project back;
        EXPECT_EQ(pm::ParseProjectFileText(back, text), pm::FileRead::Ok) << c.name;
        pm::Project expected = p;
        expected.Xing.CriterionValue[2] = 0;
        EXPECT_EQ(Difference(back, expected), "") << c.name;
        EXPECT_EQ(pm::ProjectFileText(back), text) << "write, read, write " << c.name;
    }
    // All together, after the other data, in the one order.
    pm::Project p = ExampleProject();
    p.InletCode = "CM-PROJ";
    for (const auto& c : cases) c.set(p.Xing);
    std::string all = head + "\"inlet\",\"CM-PROJ\"\r\n";
    for (const auto& c : cases) all += c.lines;
    // the profile case set the road last: its road and width lines stand for both
    const std::string text = pm::ProjectFileText(p);
    EXPECT_NE(text.find("\"barrels\",3\r\n\"road\",\"profile\"\r\n\"crest\",103.16,40.5\r\n\"crest profile\",3,"),
              std::string::npos) << text;
    pm::Project back;
    EXPECT_EQ(pm::ParseProjectFileText(back, text), pm::FileRead::Ok);
    EXPECT_EQ(pm::ProjectFileText(back), text);
    EXPECT_TRUE(back.Xing.CriterionGiven[4]);
    EXPECT_FALSE(back.Xing.CriterionGiven[2]);

    // Malformed crossing lines fail as any block line does, leaving the crossing at its defaults.
    struct Bad { const char* name; std::string line; const char* what; };
    const Bad bad[] = {
        {"no barrels", "\"barrels\",0\r\n", "bad value \"0\" of \"barrels\""},
        {"too many barrels", "\"barrels\",100\r\n", "bad value"},
        {"unknown road", "\"road\",\"bridge\"\r\n", "bad value \"bridge\" of \"road\""},
        {"unknown surface", "\"surface\",\"dirt\"\r\n", "bad value"},
        {"crest without length", "\"crest\",103\r\n", "\"crest\" lacks a field"},
        {"profile too long", "\"crest profile\",16\r\n", "bad value \"16\""},
        {"profile short of points", "\"crest profile\",2,0,103,10\r\n", "lacks a field"},
        {"profile with extra points", "\"crest profile\",1,0,103,10,104\r\n", "more fields"},
        {"flood without discharge", "\"design floods\",1,\"2-yr\"\r\n", "lacks a field"},
        {"flood discharge not a number", "\"design floods\",1,\"2-yr\",lots\r\n", "bad value \"lots\""},
        {"flood name beyond ASCII", "\"design floods\",1,\"2-yr\xb2\",4\r\n", "of \"design floods\""},
        {"flood name with a control", "\"design floods\",1,\"2\tyr\",4\r\n", "of \"design floods\""},
    };
    for (const auto& b : bad) {
        pm::Project q;
        EXPECT_EQ(pm::ParseProjectFileText(q, Example + head + "\"crest width\",9\r\n" + b.line + end),
                  pm::FileRead::BlockFailed) << b.name;
        EXPECT_NE(q.InputErrorMessage.find("line 9 "), std::string::npos) << b.name << ": " << q.InputErrorMessage;
        EXPECT_NE(q.InputErrorMessage.find(b.what), std::string::npos) << b.name << ": " << q.InputErrorMessage;
        EXPECT_EQ(q.Xing, pm::Crossing{}) << b.name;
    }
}

// Further barrel groups and the tailwater sources: lines of version 2 (the header says so
// only when one is written), read back as written; a plain reader sees the first group and
// the plain tailwater; malformed or incomplete lines fail naming their line.
TEST(ProjectBlock, KeepsBarrelGroupsAndTailwaterSources)
{
    pm::Project p = ExampleProject();
    p.Xing.BarrelCount = 2;
    const std::string v1 = pm::ProjectFileText(p);
    EXPECT_NE(v1.find("\"Pontemark project data\",1\r\n\"barrels\",2\r\n"), std::string::npos) << v1;

    pm::BarrelGroup box;
    box.BarrelCount = 3;
    box.ShapeCode = 4;
    box.CulvertRise = 1.5;
    box.CulvertSpan = 2.25;
    box.UsInvertElev = 101.7;
    box.DsInvertElev = 100.4;
    box.CulvertLength = 31;
    box.ManningN = 0.012;
    box.EntranceLossCoeff = 0.2;
    box.ExitLossCoeff = 1;
    box.InletCode = "RCB-WW-45";
    pm::BarrelGroup user;
    user.ShapeCode = 5;
    user.CulvertRise = 1;
    user.UserPairCount = 2;
    user.UserDepth[2] = 1;
    user.UserTopWidth[1] = 1.5;
    user.UserTopWidth[2] = 2;
    user.UsInvertElev = 102;
    user.DsInvertElev = 101;
    user.CulvertLength = 30;
    user.ManningN = 0.024;
    p.Xing.MoreGroupCount = 2;
    p.Xing.MoreGroup[1] = box;
    p.Xing.MoreGroup[2] = user;
    p.TailwaterSource = pm::TailwaterFromRating;
    p.TwRating.PairCount = 2;
    p.TwRating.Discharge[1] = 0;
    p.TwRating.Elevation[1] = 100.2;
    p.TwRating.Discharge[2] = 12.5;
    p.TwRating.Elevation[2] = 101.95;
    p.TwRating.Extrapolate = true;
    p.TwSection.PointCount = 2;  // kept while another source is chosen
    p.TwSection.Station[2] = 8;
    p.TwSection.Elevation[1] = p.TwSection.Elevation[2] = 99.5;
    p.TwSection.RightBank = 8;
    p.TwSection.LeftN = p.TwSection.MainN = p.TwSection.RightN = 0.04;
    p.TwSection.Slope = 0.002;
    const std::string text = pm::ProjectFileText(p);
    const std::string lines =
        "\"Pontemark project data\",2\r\n\"barrels\",2\r\n\"barrel groups\",2\r\n"
        "\"barrel group 2\",3,\"box\",1.5,2.25,0,101.7,100.4,31,0.012,0.2,1,\"RCB-WW-45\",0\r\n"
        "\"barrel group 3\",1,\"user\",1,0,0,102,101,30,0.024,0,0,\"\",2,0,1.5,1,2\r\n"
        "\"tailwater source\",\"rating\"\r\n\"tailwater rating\",\"extrapolate\",2,0,100.2,12.5,101.95\r\n"
        "\"tailwater section\",0.002,0,8,0.04,0.04,0.04,2,0,99.5,8,99.5\r\n\"end\"\r\n";
    EXPECT_EQ(text, Example + lines);
    pm::Project back;
    ASSERT_EQ(pm::ParseProjectFileText(back, text), pm::FileRead::Ok) << back.InputErrorMessage;
    EXPECT_EQ(Difference(back, p), "");
    EXPECT_EQ(pm::ProjectFileText(back), text);
    // A reader of the plain format stops at the block: the first group, the typed tailwater.
    EXPECT_EQ(Difference(Parse(Example), ExampleProject()), "");
    // An irregular section as the source.
    p.TailwaterSource = pm::TailwaterFromSection;
    EXPECT_NE(pm::ProjectFileText(p).find("\"tailwater source\",\"section\"\r\n"), std::string::npos);

    const std::string head = "\"Pontemark project data\",2\r\n", end = "\"end\"\r\n";
    const std::string group2 = "\"barrel group 2\",1,\"round\",1.2,0,0,101,100,30,0.013,0.5,1,\"\",0\r\n";
    struct Bad {
        const char* name;
        std::string lines;
        int line;
        const char* what;
    };
    const Bad bad[] = {
        {"a group line missing", "\"barrel groups\",2\r\n" + group2, 8, "the line \"barrel group 3\" is missing"},
        {"a group line too many", group2, 8, "the line \"barrel group 2\" is one too many"},
        {"too many groups", "\"barrel groups\",6\r\n", 8, "bad value \"6\" of \"barrel groups\""},
        {"unknown group shape", "\"barrel groups\",1\r\n\"barrel group 2\",1,\"oval\",1,0,0,1,0,1,0.01,0,0,\"\",0\r\n",
         9, "bad value \"oval\""},
        {"group short of fields", "\"barrel groups\",1\r\n\"barrel group 2\",1,\"round\",1.2\r\n", 9, "lacks a field"},
        {"unknown source", "\"tailwater source\",\"gauge\"\r\n", 8, "bad value \"gauge\""},
        {"unknown beyond", "\"tailwater rating\",\"hold\",0\r\n", 8, "bad value \"hold\""},
        {"rating too long", "\"tailwater rating\",\"error\",51\r\n", 8, "bad value \"51\""},
        {"section short of points", "\"tailwater section\",0.001,0,1,0.03,0.03,0.03,2,0,1\r\n", 8, "lacks a field"},
    };
    for (const Bad& b : bad) {
        pm::Project q;
        EXPECT_EQ(pm::ParseProjectFileText(q, Example + head + b.lines + end), pm::FileRead::BlockFailed) << b.name;
        EXPECT_NE(q.InputErrorMessage.find("line " + std::to_string(b.line) + " "), std::string::npos)
            << b.name << ": " << q.InputErrorMessage;
        EXPECT_NE(q.InputErrorMessage.find(b.what), std::string::npos) << b.name << ": " << q.InputErrorMessage;
        EXPECT_EQ(q.Xing, pm::Crossing{}) << b.name;
        EXPECT_EQ(q.TailwaterSource, 0) << b.name;
    }
}

// The display units: a line only for units other than SI, after every other datum; a file
// without it opens in SI. Display keys of a later program are skipped, other unknown keys not.
TEST(ProjectBlock, KeepsTheDisplayUnits)
{
    const std::string head = "\"Pontemark project data\",1\r\n", end = "\"end\"\r\n";
    const std::string us = "\"display units\",\"us\"\r\n";
    pm::Project p = ExampleProject();
    EXPECT_EQ(p.DisplayUnits, pm::UnitSystemId::SI);
    EXPECT_EQ(pm::ProjectFileText(p), Example);
    p.DisplayUnits = pm::UnitSystemId::US;
    EXPECT_EQ(pm::ProjectFileText(p), Example + head + us + end);
    p.Method = pm::CalcMethod::Refined;
    p.Xing.BarrelCount = 2;
    const std::string text = pm::ProjectFileText(p);
    EXPECT_EQ(text, Example + head + "\"method\",\"refined\"\r\n\"barrels\",2\r\n" + us + end);
    pm::Project back = Parse(text);
    EXPECT_EQ(Difference(back, p), "");
    EXPECT_EQ(pm::ProjectFileText(back), text);
    pm::ResetProject(back);
    EXPECT_EQ(back.DisplayUnits, pm::UnitSystemId::SI);

    pm::Project later;
    EXPECT_EQ(pm::ParseProjectFileText(later, Example + head + "\"display colours\",\"dark\",2\r\n" + us + end),
              pm::FileRead::Ok);
    EXPECT_EQ(later.DisplayUnits, pm::UnitSystemId::US);

    struct Bad { const char* name; std::string line; const char* what; };
    const Bad bad[] = {
        {"unknown units", "\"display units\",\"metric\"\r\n", "bad value \"metric\" of \"display units\""},
        {"units in capitals", "\"display units\",\"US\"\r\n", "bad value"},
        {"an unknown key that is not for display", "\"displayunits\",\"us\"\r\n", "unknown key"},
    };
    for (const Bad& b : bad) {
        pm::Project q;
        EXPECT_EQ(pm::ParseProjectFileText(q, Example + head + b.line + end), pm::FileRead::BlockFailed) << b.name;
        EXPECT_NE(q.InputErrorMessage.find(b.what), std::string::npos) << b.name << ": " << q.InputErrorMessage;
        EXPECT_EQ(q.DisplayUnits, pm::UnitSystemId::SI) << b.name;
    }
}

// The range of the performance curve, display data of the block: a line only for a range
// chosen, after the display units; a range the curve cannot take fails as any block line.
TEST(ProjectBlock, KeepsTheCurveRange)
{
    const std::string head = "\"Pontemark project data\",1\r\n", end = "\"end\"\r\n";
    pm::Project p = ExampleProject();
    p.Curve = {0.25, 30.5, 40};
    p.Xing.BarrelCount = 2;
    p.DisplayUnits = pm::UnitSystemId::US;
    const std::string text = pm::ProjectFileText(p);
    EXPECT_EQ(text, Example + head + "\"barrels\",2\r\n\"display units\",\"us\"\r\n" +
                        "\"display curve range\",0.25,30.5,40\r\n" + end);
    pm::Project back;
    EXPECT_EQ(pm::ParseProjectFileText(back, text), pm::FileRead::Ok) << back.InputErrorMessage;
    EXPECT_EQ(Difference(back, p), "");
    EXPECT_EQ(pm::ProjectFileText(back), text);
    pm::ResetProject(back);
    EXPECT_EQ(back.Curve, pm::CurveRange{});

    for (const char* bad : {"\"display curve range\",1,20,1\r\n", "\"display curve range\",1,20,201\r\n",
                            "\"display curve range\",1,20\r\n", "\"display curve range\",one,20,40\r\n"}) {
        pm::Project q;
        EXPECT_EQ(pm::ParseProjectFileText(q, Example + head + bad + end), pm::FileRead::BlockFailed) << bad;
        EXPECT_NE(q.InputErrorMessage.find("\"display curve range\""), std::string::npos) << q.InputErrorMessage;
        EXPECT_EQ(q.Curve, pm::CurveRange{}) << bad;
    }
}

class ProjectFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::path(::testing::TempDir()) /
               ("proj-file-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(getpid()));  // runs of other builds share the folder
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    static std::string Bytes(const fs::path& f)
    {
        std::ifstream in(f, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir_;
};

TEST_F(ProjectFileOnDisk, SavesReplacesAndLoads)
{
    const fs::path f = dir_ / "culvert.csv";
    std::ofstream(f, std::ios::binary) << "old content that is longer than the new one ......................";
    ASSERT_TRUE(pm::SaveProjectFile(ExampleProject(), f.string()));
    EXPECT_EQ(Bytes(f), Example);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

    pm::Project p;
    p.InputErrorCount = 5;
    pm::LoadProjectFile(p, f.string());
    EXPECT_EQ(Difference(p, ExampleProject()), "");

    pm::LoadProjectFile(p, (dir_ / "missing.csv").string());
    EXPECT_EQ(p.InputErrorCount, 1);
    pm::LoadProjectFile(p, dir_.string());
    EXPECT_EQ(p.InputErrorCount, 1);
    pm::LoadProjectFile(p, "/dev/zero");  // never ends: refused, not read
    EXPECT_EQ(p.InputErrorCount, 1);
}

TEST_F(ProjectFileOnDisk, AFailedSaveLeavesWhatWasThere)
{
    const fs::path file = dir_ / "plain.csv";
    std::ofstream(file, std::ios::binary) << "keep me";
    EXPECT_FALSE(pm::SaveProjectFile(ExampleProject(), (file / "inner.csv").string()));  // parent is a file
    EXPECT_EQ(Bytes(file), "keep me");

    const fs::path folder = dir_ / "folder";
    fs::create_directories(folder / "child");
    EXPECT_FALSE(pm::SaveProjectFile(ExampleProject(), folder.string()));  // target is a folder
    EXPECT_TRUE(fs::is_directory(folder / "child"));
    EXPECT_FALSE(pm::SaveProjectFile(ExampleProject(), ""));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

}  // namespace
