// Fuzz target of the project-data block (libFuzzer): any text after the plain lines of a
// project reads without a fault. A block that reads is written back as a text that reads to
// the same text; one that does not leaves the plain data as read and the block's data at
// their defaults, with a message naming a line.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "atomic_write.h"
#include "project.h"
#include "project_file.h"

namespace {

// The plain lines of a project, after which the input stands.
const char* const Plain =
    "\"Fuzzed crossing\",1\r\n"
    "100.36,100.3,30,0.013,0.5,1\r\n"
    "1.2\r\n"
    "2,2\r\n"
    "1,100.8\r\n"
    "3,101.2\r\n";

[[noreturn]] void Broken(const char* what, const std::string& text)
{
    std::fprintf(stderr, "project block fuzz: %s\n--- text ---\n%s\n", what, text.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > pm::MaxProjectFileBytes / 2) return 0;
    const std::string text = Plain + std::string(reinterpret_cast<const char*>(data), size);
    pm::Project prj;
    pm::ResetProject(prj);
    const pm::FileRead read = pm::ParseProjectFileText(prj, text);
    if (read == pm::FileRead::Failed) Broken("the plain lines failed", text);

    pm::Project plain;
    pm::ResetProject(plain);
    pm::ParseProjectFileText(plain, Plain);
    if (read == pm::FileRead::BlockFailed) {
        if (prj.InputErrorMessage.find(" in line ") == std::string::npos) Broken("the message names no line", text);
        prj.InputErrorCount = 0;
        // The plain data as read, the block's at their defaults.
        if (pm::ProjectFileText(prj) != pm::ProjectFileText(plain)) Broken("a bad block changed the project", text);
        return 0;
    }
    const std::string written = pm::ProjectFileText(prj);
    pm::Project again;
    pm::ResetProject(again);
    if (pm::ParseProjectFileText(again, written) != pm::FileRead::Ok) Broken("a text written does not read back", written);
    if (pm::ProjectFileText(again) != written) Broken("a text written reads back as another", written);
    return 0;
}
