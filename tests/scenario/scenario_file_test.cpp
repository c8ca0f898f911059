// The scenario reader on real files: what the file system refuses, and the size limit that
// comes before any parsing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "scenario/scenario.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;

class ScenarioFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/lumira-scenario-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string write(const std::string& name, const std::string& bytes)
    {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string reason_of(const ScenarioRead& r)
    {
        const auto* refusal = std::get_if<ScenarioRefusal>(&r);
        return refusal ? refusal->key + "|" + refusal->reason : "accepted";
    }
    fs::path dir;
};

TEST_F(ScenarioFile, FileSystemRefusals)
{
    EXPECT_EQ(reason_of(read_scenario_file((dir / "fehlt.lumira").string())), "|die Datei existiert nicht");
    EXPECT_EQ(reason_of(read_scenario_file((dir / "fehlt" / "a.lumira").string())), "|die Datei existiert nicht");
    EXPECT_EQ(reason_of(read_scenario_file(dir.string())), "|das ist ein Verzeichnis, keine Datei");
    const std::string fifo = (dir / "fifo.lumira").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(reason_of(read_scenario_file(fifo)), "|das ist keine gewöhnliche Datei");
}

TEST_F(ScenarioFile, SizeIsCheckedBeforeParsing)
{
    // 10 MB of bytes that are no JSON at all: the size alone decides.
    EXPECT_EQ(reason_of(read_scenario_file(write("gross.lumira", std::string(10 << 20, '{')))),
              "|die Datei ist größer als 64 KB");
    const std::string pad = R"({"format": "lumira-scenario", "version": 1, "pad": ""})";
    std::string limit = pad;
    limit.insert(limit.size() - 2, std::string(64 * 1024 - pad.size(), ' '));
    ASSERT_EQ(limit.size(), 64u * 1024);
    EXPECT_EQ(reason_of(read_scenario_file(write("grenze.lumira", limit))), "accepted");
    EXPECT_EQ(reason_of(read_scenario_file(write("grenze1.lumira", limit + " "))), "|die Datei ist größer als 64 KB");
    EXPECT_EQ(reason_of(read_scenario_file(write("leer.lumira", ""))), "|die Datei ist leer");
}

TEST_F(ScenarioFile, WrittenTextReadsBack)
{
    Scenario s;
    s.model.c4 = -1.0L / 7.0L;
    s.drive_item = 1;
    const ScenarioRead r = read_scenario_file(write("a.lumira", scenario_text(s)));
    ASSERT_EQ(reason_of(r), "accepted");
    EXPECT_EQ(std::get<Scenario>(r).model.c4, -1.0L / 7.0L);
    EXPECT_EQ(std::get<Scenario>(r).drive_item, 1);
}

}  // namespace
}  // namespace lumira
