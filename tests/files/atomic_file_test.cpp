// The atomic writer on a real file system: what a new and a replaced file look like, and for
// each step that can fail its German reason, the old file untouched and nothing left behind;
// sets of files all or none, links, write-protected files and devices.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/sysmacros.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "files/atomic_file.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string name = (fs::temp_directory_path() / "lumira_files_XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        dir = name;
    }
    void TearDown() override
    {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }

    std::string file(const std::string& name) const { return (dir / name).string(); }

    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string slurp(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

    static ino_t inode_of(const std::string& path)
    {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0);
        return st.st_ino;
    }

    static mode_t mode_of(const std::string& path)
    {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0);
        return st.st_mode & 07777;
    }

    fs::path dir;
};

TEST_F(AtomicFile, NewFileHasTheBytesAndTheModeOpenWouldGive)
{
    const mode_t mask = ::umask(027);
    const std::string bytes("a\0b\n", 4);
    EXPECT_EQ(write_file_atomically(file("neu.lumira"), bytes), std::nullopt);
    ::umask(mask);
    EXPECT_EQ(slurp(file("neu.lumira")), bytes);
    EXPECT_EQ(mode_of(file("neu.lumira")), 0640u);
    EXPECT_EQ(entries(), std::vector<std::string>{"neu.lumira"});
}

TEST_F(AtomicFile, ReplacedFileKeepsItsMode)
{
    put(file("alt.csv"), "alt, und länger als das neue");
    ASSERT_EQ(::chmod(file("alt.csv").c_str(), 0604), 0);
    EXPECT_EQ(write_file_atomically(file("alt.csv"), "neu"), std::nullopt);
    EXPECT_EQ(slurp(file("alt.csv")), "neu");
    EXPECT_EQ(mode_of(file("alt.csv")), 0604u);
    EXPECT_EQ(entries(), std::vector<std::string>{"alt.csv"});
}

TEST_F(AtomicFile, EachFailingStepNamesItsReasonAndLeavesTheOldFile)
{
    put(file("alt.lumira"), "alt");
    fs::create_directory(dir / "ordner");
    struct Case {
        const char* name;
        std::string path;
        WriteStep step;
        int error;
        std::string reason;
    };
    const Case cases[] = {
        {"missing folder", file("fehlt/a.lumira"), WriteStep::create, ENOENT,
         "die Datei kann nicht angelegt werden (den Ordner oder die Datei gibt es nicht)"},
        {"a folder in the way", file("ordner"), WriteStep::replace, EISDIR,
         "die neue Datei konnte nicht an die Stelle der alten treten; die alte ist unverändert (das ist ein Ordner)"},
        {"a file where a folder should be", file("alt.lumira/a.lumira"), WriteStep::create, ENOTDIR,
         "die Datei kann nicht angelegt werden (ein Teil des Pfades ist kein Ordner)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<WriteFailure> f = write_file_atomically(c.path, "neu");
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->step, c.step);
        EXPECT_EQ(f->error, c.error);
        EXPECT_EQ(f->reason(), c.reason);
        EXPECT_EQ(entries(), (std::vector<std::string>{"alt.lumira", "ordner"}));
    }
    EXPECT_EQ(slurp(file("alt.lumira")), "alt");
}

// The causes a user meets (the disk full, a read-only stick) are told in the program's words;
// only a rare one keeps the system's.
TEST(WriteFailureCause, CommonErrorsInTheProgramsWordsTheRestAsTheSystemSays)
{
    const std::pair<int, const char*> own[] = {
        {EACCES, "keine Berechtigung"},
        {EPERM, "keine Berechtigung"},
        {EROFS, "der Datenträger ist schreibgeschützt"},
        {ENOSPC, "auf dem Datenträger ist kein Platz mehr"},
        {EDQUOT, "das Speicherkontingent ist erschöpft"},
        {EEXIST, "die Datei gibt es schon"},
        {ENAMETOOLONG, "der Name ist zu lang"},
    };
    for (const auto& [error, words] : own)
        EXPECT_EQ((WriteFailure{WriteStep::write, error}.system_reason()), words) << std::strerror(error);
    EXPECT_EQ((WriteFailure{WriteStep::replace, EXDEV}.system_reason()), std::strerror(EXDEV));
}

// A file larger than the process may write (RLIMIT_FSIZE): the write itself fails half way.
TEST_F(AtomicFile, FailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    put(file("alt.lumira"), "alt");
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    void (*const old_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::optional<WriteFailure> f = write_file_atomically(file("alt.lumira"), std::string(10000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, old_handler);

    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->step, WriteStep::write);
    EXPECT_EQ(f->error, EFBIG);
    EXPECT_EQ(f->reason(), "beim Schreiben ist ein Fehler aufgetreten (die Datei wäre zu groß)");
    EXPECT_EQ(slurp(file("alt.lumira")), "alt");
    EXPECT_EQ(entries(), std::vector<std::string>{"alt.lumira"});
}

TEST_F(AtomicFile, FolderWithoutWritePermissionIsRefusedAtCreation)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
    fs::create_directory(dir / "zu");
    fs::permissions(dir / "zu", fs::perms::owner_read | fs::perms::owner_exec);
    const std::optional<WriteFailure> f = write_file_atomically(file("zu/a.lumira"), "neu");
    fs::permissions(dir / "zu", fs::perms::owner_all);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->step, WriteStep::create);
    EXPECT_EQ(f->reason(), "die Datei kann nicht angelegt werden (keine Berechtigung)");
    EXPECT_TRUE(fs::is_empty(dir / "zu"));
}

// Runs write with files larger than `limit` bytes failing (RLIMIT_FSIZE), as a full disk would.
template <class Write>
auto with_file_size_limit(rlim_t limit, Write&& write)
{
    struct rlimit before {};
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    void (*const old_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = limit;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    auto result = write();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, old_handler);
    return result;
}

// A set of three, two of them there already (the last one read-only and kept so), replaced
// whole.
TEST_F(AtomicFile, ASetReplacesEveryFileAndLeavesNothingElse)
{
    put(file("k.csv"), "alte Tabelle");
    put(file("k.pdf"), "altes PDF");
    ASSERT_EQ(::chmod(file("k.pdf").c_str(), 0640), 0);
    const std::optional<FilesFailure> f =
        write_files_atomically({{file("k.csv"), "neu 1"}, {file("k.xml"), "neu 2"}, {file("k.pdf"), "neu 3"}});
    EXPECT_FALSE(f.has_value());
    EXPECT_EQ(slurp(file("k.csv")), "neu 1");
    EXPECT_EQ(slurp(file("k.xml")), "neu 2");
    EXPECT_EQ(slurp(file("k.pdf")), "neu 3");
    EXPECT_EQ(mode_of(file("k.pdf")), 0640u);
    EXPECT_EQ(entries(), (std::vector<std::string>{"k.csv", "k.pdf", "k.xml"}));
}

// A failure at each file in turn, while it is written (too large for the limit) and while it
// takes its place (a folder there): the old files are the very same as before, the new one
// (k.xml) is not there, nor any temporary file or backup.
TEST_F(AtomicFile, ASetThatFailsAtAnyFileLeavesEveryOldFileAsItWas)
{
    for (const bool at_rename : {false, true}) {
        for (std::size_t failing = 0; failing < 3; ++failing) {
            SCOPED_TRACE(std::string(at_rename ? "rename" : "write") + " fails at file " + std::to_string(failing));
            fs::remove_all(dir);
            fs::create_directory(dir);
            const std::vector<std::string> names = {"k.csv", "k.xml", "k.pdf"};
            std::vector<std::string> old_names;
            std::vector<ino_t> inodes;
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (at_rename && i == failing) {
                    fs::create_directory(dir / names[i]);
                } else if (names[i] != "k.xml") {
                    put(file(names[i]), "alt " + names[i]);
                    inodes.push_back(inode_of(file(names[i])));
                } else {
                    continue;
                }
                old_names.push_back(names[i]);
            }
            std::sort(old_names.begin(), old_names.end());
            std::vector<std::string> bytes = {"neu 1", "neu 2", "neu 3"};
            if (!at_rename) bytes[failing] = std::string(10000, 'x');
            std::vector<FileToWrite> set;
            for (std::size_t i = 0; i < names.size(); ++i) set.push_back({file(names[i]), bytes[i]});

            const std::optional<FilesFailure> f =
                with_file_size_limit(4096, [&] { return write_files_atomically(set); });
            ASSERT_TRUE(f.has_value());
            EXPECT_EQ(f->index, failing);
            EXPECT_EQ(f->failure.step, at_rename ? WriteStep::replace : WriteStep::write);
            EXPECT_EQ(f->failure.error, at_rename ? EISDIR : EFBIG);
            EXPECT_EQ(entries(), old_names);
            std::size_t k = 0;
            for (const char* name : {"k.csv", "k.pdf"}) {
                if (fs::is_directory(dir / name)) continue;
                EXPECT_EQ(slurp(file(name)), "alt " + std::string(name));
                EXPECT_EQ(inode_of(file(name)), inodes[k++]) << name;
            }
        }
    }
}

// A save goes where a link points, as editors save: the link stays a link.
TEST_F(AtomicFile, ALinkStaysAndItsTargetIsWritten)
{
    fs::create_directory(dir / "echt");
    put(file("echt/ziel.lumira"), "alt");
    fs::create_symlink("echt/ziel.lumira", dir / "link.lumira");        // relative, to a file
    fs::create_symlink(dir / "link.lumira", dir / "kette.lumira");      // a chain of two
    fs::create_symlink("echt/neu.lumira", dir / "lose.lumira");            // dangling
    fs::create_symlink("../oben.lumira", dir / "echt/hoch.lumira");        // relative to its own folder
    fs::create_symlink("schleife2", dir / "schleife1");
    fs::create_symlink("schleife1", dir / "schleife2");
    const struct {
        const char* link;
        std::string target;
    } cases[] = {
        {"link.lumira", "echt/ziel.lumira"},
        {"kette.lumira", "echt/ziel.lumira"},
        {"lose.lumira", "echt/neu.lumira"},
        {"echt/hoch.lumira", "oben.lumira"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const std::string bytes = "neu " + std::to_string(++n);
        EXPECT_EQ(write_file_atomically(file(c.link), bytes), std::nullopt);
        EXPECT_TRUE(fs::is_symlink(dir / c.link));
        EXPECT_EQ(slurp(file(c.target)), bytes);
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"echt", "kette.lumira", "link.lumira", "lose.lumira", "oben.lumira",
                                                  "schleife1", "schleife2"}));
    const std::optional<WriteFailure> loop = write_file_atomically(file("schleife1"), "neu");
    ASSERT_TRUE(loop.has_value());
    EXPECT_EQ(loop->error, ELOOP);
    EXPECT_EQ(loop->reason(), "die Datei kann nicht angelegt werden (zu viele symbolische Verknüpfungen hintereinander)");
    EXPECT_TRUE(fs::is_symlink(dir / "schleife1"));
}

// A file made read-only (mode 444) is replaced only when the caller's question says yes;
// root too is asked, who could write it anyway.
TEST_F(AtomicFile, AWriteProtectedFileIsReplacedOnlyWhenTheAnswerIsYes)
{
    fs::create_directory(dir / "echt");
    put(file("echt/alt.csv"), "alt");
    ASSERT_EQ(::chmod(file("echt/alt.csv").c_str(), 0444), 0);
    fs::create_symlink("echt/alt.csv", dir / "link.csv");
    std::vector<std::string> asked;
    const struct {
        const char* name;
        std::optional<bool> answer;  // none: nobody to ask
    } cases[] = {{"refused", std::nullopt}, {"answered no", false}, {"answered yes", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        ReplaceReadOnly ask;
        if (c.answer) ask = [&, yes = *c.answer](const std::string& path) {
            asked.push_back(path);
            return yes;
        };
        const std::optional<WriteFailure> f = write_file_atomically(file("link.csv"), "neu", ask);
        EXPECT_EQ(asked, c.answer ? std::vector<std::string>{file("link.csv")} : std::vector<std::string>{});
        if (c.answer == true) {
            EXPECT_FALSE(f.has_value());
            EXPECT_EQ(slurp(file("echt/alt.csv")), "neu");
            EXPECT_EQ(mode_of(file("echt/alt.csv")), 0444u);
        } else {
            ASSERT_TRUE(f.has_value());
            EXPECT_EQ(f->step, WriteStep::read_only);
            EXPECT_EQ(f->reason(), "die Datei ist schreibgeschützt und wurde nicht ersetzt");
            EXPECT_EQ(slurp(file("echt/alt.csv")), "alt");
        }
        EXPECT_EQ(entries(), (std::vector<std::string>{"echt", "link.csv"}));
        EXPECT_EQ(fs::directory_iterator(dir / "echt")->path().filename(), "alt.csv");
    }
    // In a set, a no leaves the files before it old as well.
    put(file("vorher.csv"), "alt");
    const std::optional<FilesFailure> set = write_files_atomically({{file("vorher.csv"), "neu"}, {file("link.csv"), "neu"}});
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(set->index, 1u);
    EXPECT_EQ(slurp(file("vorher.csv")), "alt");
}

// A device is written into, not replaced by a plain file: a copy of /dev/full says the disk
// is full, a copy of /dev/null takes anything; both stay devices. (Copies in the test's folder:
// a mistake must not replace the system's own.)
TEST_F(AtomicFile, ADeviceIsWrittenIntoAndStaysADevice)
{
    if (::mknod(file("voll").c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0 ||
        ::mknod(file("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "making device nodes needs root: " << std::strerror(errno);
    const std::optional<WriteFailure> full = write_file_atomically(file("voll"), "neu");
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->step, WriteStep::write);
    EXPECT_EQ(full->reason(), "beim Schreiben ist ein Fehler aufgetreten (auf dem Datenträger ist kein Platz mehr)");
    EXPECT_EQ(write_file_atomically(file("null"), "neu"), std::nullopt);
    EXPECT_TRUE(fs::is_character_file(dir / "voll"));
    EXPECT_TRUE(fs::is_character_file(dir / "null"));
    // A full device in a set: written before any file takes its place, so the files stay old.
    put(file("k.csv"), "alt");
    const std::optional<FilesFailure> set = write_files_atomically({{file("k.csv"), "neu"}, {file("voll"), "neu"}});
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(set->index, 1u);
    EXPECT_EQ(slurp(file("k.csv")), "alt");
    EXPECT_EQ(entries(), (std::vector<std::string>{"k.csv", "null", "voll"}));
}

}  // namespace
}  // namespace lumira
