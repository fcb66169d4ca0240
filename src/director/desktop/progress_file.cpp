/*
 * Keeps the exercise progress in a JSON file under the user's state folder. load_progress_file
 * runs first: it resets the shared keeping record, fixes the path, and turns keeping on only if
 * the file was read, is missing or is to be started afresh. keep_progress then writes when the
 * record's version differs from written_version, the version last loaded or written. A refusal
 * leaves its reason in the record and keeping off.
 */
#include "director/desktop/progress_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/console.h"
#include "director/exercises/progress.h"
#include "director/model/model.h"
#include "director/platform/platform.h"

namespace {

const char* const FOLDER = "viewpoint_director";

// The state folder: XDG_STATE_HOME where it names a folder from the root,
// else ~/.local/state.
std::string state_home()
{
    const char* xdg = std::getenv("XDG_STATE_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/state";
    return "";
}

// Each folder of the path below the file, made where missing.
bool make_folders(const std::string& path)
{
    // The search starts at 1 to skip the root slash, and what follows the last slash is never
    // made: "/a/b/progress.json" makes "/a", then "/a/b".
    for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
        const std::string folder = path.substr(0, at);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

// False with `missing` set means no such file, which the caller takes as a first run; false
// without it means a file that must not be overwritten.
bool read_whole(const std::string& name, std::string& text, bool& missing)
{
    std::FILE* file = std::fopen(name.c_str(), "rb");
    missing = !file && errno == ENOENT;
    if (!file) return false;
    char block[4096];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, n);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

unsigned written_version = 0;

} // namespace

std::string progress_path()
{
    const std::string home = state_home();
    return home.empty() ? "" : home + "/" + FOLDER + "/progress.json";
}

void load_progress_file(bool afresh)
{
    progress_keeping& k = model.exercises.keeping;
    k = progress_keeping{};
    k.kept_in = progress_path();
    if (k.kept_in.empty()) {
        k.refused = "there is no home folder to keep it in.";
        print_line("Progress: %s", k.refused.c_str());
        return;
    }
    // Taken before forget_progress, so a version changed there counts as not yet written.
    written_version = k.version;
    if (afresh) {
        forget_progress();
        k.keeping = true;
        print_line("Progress: started afresh; kept in %s.", k.kept_in.c_str());
        return;
    }
    std::string text, error;
    bool missing = false;
    if (!read_whole(k.kept_in, text, missing) && !missing) {
        k.refused = k.kept_in + " cannot be read (" + std::strerror(errno) + "); it is left as it was.";
    } else if (!missing && !read_progress(text, error)) {
        k.refused = k.kept_in + " is not a progress file this program can read (" + error + "); it is left as it was.";
    }
    if (!k.refused.empty()) {
        print_line("Progress: %s", k.refused.c_str());
        return;
    }
    // What was just read matches the file, so nothing is written until the version moves on.
    written_version = k.version;
    k.keeping = true;
}

// Written whole beside it, then put in its place, so that a program ended
// half way leaves the last whole file.
void keep_progress()
{
    progress_keeping& k = model.exercises.keeping;
    if (!k.keeping || k.version == written_version) return;
    written_version = k.version;
    const std::string aside = k.kept_in + ".new";
    std::FILE* file = make_folders(k.kept_in) ? std::fopen(aside.c_str(), "wb") : nullptr;
    const std::string json = progress_json();
    const bool written = file && std::fwrite(json.data(), 1, json.size(), file) == json.size();
    // fclose flushes buffered bytes, so a full disk may show only here.
    const bool closed = file && std::fclose(file) == 0;
    if (written && closed && std::rename(aside.c_str(), k.kept_in.c_str()) == 0) return;
    // Saved first, since remove may change errno.
    const int why = errno;
    std::remove(aside.c_str());
    // Later calls now return at once, until a new load turns keeping on.
    k.keeping = false;
    k.refused = k.kept_in + " cannot be written (" + std::strerror(why) + ").";
    print_line("Progress: %s", k.refused.c_str());
}
