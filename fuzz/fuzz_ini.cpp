// The settings file: the input is written as "Kovrin.ini" in the harness's
// own temporary directory, then loaded into the settings record, saved and
// loaded again, as the options window does on "Aceptar". Properties:
//   - loading the saved file gives the record that was saved;
//   - the saved file holds every line of the list, so loading it again gives
//     the same lines;
//   - a value written under a key reads back as written (a key line taken
//     from the file supplies the key and value, under a section named by the
//     file's first header).
#include "fuzz/Check.h"
#include "scripture/IniList.h"
#include "scripture/SettingsFile.h"
#include "scripture/uPrmApp.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace mz;

namespace {

// The harness's own directory, in memory when the system offers it (every
// save syncs the file and the directory), removed when the process ends
// normally.
class WorkDirectory {
public:
    WorkDirectory() {
        const std::filesystem::path shm = "/dev/shm";
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
        std::string tmpl = (base / "mzfuzz-ini-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr)
            std::abort();
        path_ = tmpl;
    }
    ~WorkDirectory() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

const std::string& WorkDir() {
    static const WorkDirectory dir;
    return dir.Path();
}

bool PlainText(const std::string& s) {
    return s.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024)
        return 0;
    const std::string path = WorkDir() + "/" + std::string(kPrmFileName);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    TIniList ini;
    ini.SetTitle(kPrmTitle);
    ini.SetIniFilename(path);
    TPrmApp first;
    try {
        LoadPrmApp(first, ini);
        SavePrmApp(first, ini);
    } catch (const FileError&) {
        return 0; // reported to the user by the caller
    }
    const std::vector<std::string> saved = ini.Lines();
    TPrmApp second;
    LoadPrmApp(second, ini);
    FUZZ_CHECK(first == second, "the saved settings load differently");
    FUZZ_CHECK(ini.Lines() == saved, "the saved lines load differently");

    // A key line of the file, written again under the first section.
    std::string section = "Fuente";
    for (const std::string& line : saved)
        if (line.size() >= 2 && line.front() == '[') {
            section = line.substr(1, line.size() - 2);
            break;
        }
    for (size_t i = 1; i < saved.size() && i < 8; ++i) {
        const std::string key(ini.KeyOf(saved[i]));
        const std::string value = std::string(ini.ValueOf(saved[i])) + "x";
        if (key.empty() || key.front() == '[' || !PlainText(key) || !PlainText(value))
            continue;
        ini.WriteString(section, key, value);
        FUZZ_CHECK(ini.ReadString(section, key, "") == value, "a written value reads back differently");
    }
    return 0;
}
