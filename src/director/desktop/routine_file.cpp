#include "director/desktop/routine_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/console.h"
#include "director/model/model.h"
#include "director/model/routine_edits.h"

namespace {

struct file_seen {
    bool exists;
    struct timespec changed;
    off_t size;
    ino_t file;
};

std::string watched;
file_seen last_seen{};
int last_looked = 0;

file_seen seen_now()
{
    struct stat s;
    if (stat(watched.c_str(), &s) != 0) return {false, {}, 0, 0};
    return {true, s.st_mtim, s.st_size, s.st_ino};
}

bool same(const file_seen& a, const file_seen& b)
{
    return a.exists == b.exists && a.changed.tv_sec == b.changed.tv_sec && a.changed.tv_nsec == b.changed.tv_nsec &&
           a.size == b.size && a.file == b.file;
}

// The whole file, at most one byte past the longest routine read: a longer
// one is refused by its length.
bool read_text(std::string& text, std::string& error)
{
    std::FILE* file = std::fopen(watched.c_str(), "rb");
    if (!file) {
        error = watched + ": " + std::strerror(errno);
        return false;
    }
    char block[4096];
    std::size_t n;
    while (text.size() <= ROUTINE_MOST_BYTES && (n = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, n);
    const bool failed = std::ferror(file) != 0;
    if (failed) error = watched + ": " + std::strerror(errno);
    std::fclose(file);
    return !failed;
}

} // namespace

bool watch_routine_file(const std::string& name, std::string& error)
{
    watched = name;
    std::string text;
    return read_text(text, error);
}

void read_routine_file()
{
    last_seen = seen_now();
    std::string text, error;
    if (!read_text(text, error)) {
        print_line("%s; the view keeps the last routine that could draw.", error.c_str());
        return;
    }
    if (set_routine_text(text, watched))
        print_line("%s read: your routine draws the view.", watched.c_str());
    else
        print_line("%s; the view keeps the last routine that could draw.", model.routine.problem.c_str());
}

bool reread_if_saved(int now_ms)
{
    if (watched.empty() || now_ms - last_looked < ROUTINE_FILE_POLL_MS) return false;
    last_looked = now_ms;
    const file_seen now = seen_now();
    // An editor that saves by writing a new file and renaming it leaves
    // none for a moment: the file is read once it is there again.
    if (!now.exists || same(now, last_seen)) return false;
    read_routine_file();
    return true;
}
