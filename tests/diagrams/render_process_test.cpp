// lumira-render as a whole process: exit codes, messages and what is written.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exit_code;
    std::string err;
};

Outcome run(const std::string& args)
{
    const fs::path err = fs::temp_directory_path() / ("lumira_render_err_" + std::to_string(::getpid()));
    const std::string cmd = std::string(LUMIRA_RENDER) + " " + args + " 2>" + err.string() + " >/dev/null";
    const int status = std::system(cmd.c_str());
    std::ifstream in(err);
    std::stringstream s;
    s << in.rdbuf();
    fs::remove(err);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, s.str()};
}

bool is_png(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    return in && std::string(sig + 1, 3) == "PNG";
}

TEST(RenderProcess, ExitCodesAndOutput)
{
    const fs::path out = fs::temp_directory_path() / ("lumira_render_" + std::to_string(::getpid()) + ".png");
    struct Case {
        const char* name;
        std::string args;
        int exit_code;
        bool written;
        std::string in_err;
    } cases[] = {
        {"defaults", "", 0, true, ""},
        {"construction, inverted, mono", "--construction --inverted --mono --drive cos", 0, true, ""},
        {"spectrum", "--view spectrum --inverted --c3 0", 0, true, ""},
        {"bad view", "--view bars", 2, false, "Unzulässige Ansicht"},
        {"refused entry", "--u1 0", 2, false, "liegt ausserhalb"},
        {"unknown option", "--frobnicate", 2, false, "Unbekannte Option: --frobnicate"},
        // The curve leaves the 32-bit range: the picture up to the fault is still written.
        {"range fault", "--u0 -10 --u1 1e-7 --c0 10 --c1 1 --c2 0 --c3 0 --c4 0", 3, true,
         "Fehler bei Bereichsprüfung.\nDas Bild ist unvollständig"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        fs::remove(out);
        const Outcome r = run("--out " + out.string() + " " + k.args);
        EXPECT_EQ(r.exit_code, k.exit_code);
        EXPECT_EQ(fs::exists(out), k.written);
        if (k.written) {
            EXPECT_TRUE(is_png(out));
        }
        EXPECT_NE(r.err.find(k.in_err), std::string::npos) << r.err;
    }
    fs::remove(out);
}

// Width and height from the PNG header.
std::pair<int, int> png_size(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), 24);
    auto be = [&](int i) { return (h[i] << 24) | (h[i + 1] << 16) | (h[i + 2] << 8) | h[i + 3]; };
    return {be(16), be(20)};
}

TEST(RenderProcess, TheViewDecidesThePicture)
{
    const fs::path out = fs::temp_directory_path() / ("lumira_render_view_" + std::to_string(::getpid()) + ".png");
    EXPECT_EQ(run("--out " + out.string() + " --view spectrum").exit_code, 0);
    EXPECT_EQ(png_size(out), std::make_pair(700, 600));
    EXPECT_EQ(run("--out " + out.string() + " --view main").exit_code, 0);
    EXPECT_EQ(png_size(out), std::make_pair(1010, 713));
    fs::remove(out);
}

// The spectrum beyond the 1× PNG: at 2× and 4× the picture's places scaled, as SVG its texts
// as text (the power block among them), as PDF a document.
TEST(RenderProcess, TheSpectrumAtEveryScaleAndAsSvgAndPdf)
{
    const fs::path base = fs::temp_directory_path() / ("lumira_render_spectrum_" + std::to_string(::getpid()));
    const fs::path png = base.string() + ".png", svg = base.string() + ".svg", pdf = base.string() + ".pdf";
    for (int scale : {2, 4}) {
        EXPECT_EQ(run("--out " + png.string() + " --view spectrum --scale " + std::to_string(scale)).exit_code, 0);
        EXPECT_EQ(png_size(png), std::make_pair(700 * scale, 600 * scale));
    }
    ASSERT_EQ(run("--out " + svg.string() + " --view spectrum").exit_code, 0);
    std::ifstream in(svg);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* t : {"Leistungen nach DIN 40110-1", "Amplitudenspektrum", "P1 = 5.7920E-002 W", "Klirrfaktor"})
        EXPECT_NE(text.find(t), std::string::npos) << t;
    EXPECT_NE(text.find("<text"), std::string::npos);
    ASSERT_EQ(run("--out " + pdf.string() + " --view spectrum").exit_code, 0);
    std::ifstream p(pdf, std::ios::binary);
    std::string head(5, '\0');
    p.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    for (const fs::path& f : {png, svg, pdf}) fs::remove(f);
}

}  // namespace
