/*
 * Builds a learning platform package in memory from the files of the browser page. The caller
 * loads the page with read_zip_file and hands its entries to scorm_package, which turns settings
 * and variants into one JSON text, puts that text into the launch page and beside it, describes
 * the resulting files in a manifest and has zip_bytes pack them. Nothing here writes to disk; the
 * caller gets the bytes or a refusal. The JSON must exist before the launch page, and the list of
 * files before the manifest.
 */
#include "scorm_package.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "language/texts.h"
#include "model/number_format.h"

namespace lumira::exercise {

namespace {

// minizip writes through these callbacks into a string: the package is made in memory and
// written with the other files of the run, all or none.
struct ZipMemory {
    std::string data;
    // Position of the next read or write. It may lie past the end of data: a read there yields
    // nothing, a write first fills the gap with zeros.
    std::size_t at = 0;
};

// The opaque pointer set in zip_bytes is itself the stream, so the other callbacks get the
// ZipMemory back as their second argument. The file name is ignored.
voidpf ZCALLBACK zip_memory_open(voidpf opaque, const char*, int) { return opaque; }

uLong ZCALLBACK zip_memory_read(voidpf, voidpf stream, void* buf, uLong size)
{
    ZipMemory& m = *static_cast<ZipMemory*>(stream);
    // The inner min keeps the subtraction from wrapping when the position is past the end; n is
    // then 0.
    const std::size_t n = std::min<std::size_t>(size, m.data.size() - std::min(m.at, m.data.size()));
    std::memcpy(buf, m.data.data() + m.at, n);
    m.at += n;
    return static_cast<uLong>(n);
}

// Overwrites what lies under the position and appends the rest. minizip needs the overwriting:
// after an entry it goes back to fill in the CRC and sizes of its local header. With 10 bytes
// held, position 8 and size 4, overlap is 2, so two bytes are replaced by four and data grows to
// 12.
uLong ZCALLBACK zip_memory_write(voidpf, voidpf stream, const void* buf, uLong size)
{
    ZipMemory& m = *static_cast<ZipMemory*>(stream);
    if (m.at > m.data.size()) m.data.resize(m.at);
    const std::size_t overlap = std::min<std::size_t>(size, m.data.size() - m.at);
    m.data.replace(m.at, overlap, static_cast<const char*>(buf), size);
    m.at += size;
    return size;
}

long ZCALLBACK zip_memory_tell(voidpf, voidpf stream) { return static_cast<long>(static_cast<ZipMemory*>(stream)->at); }

// Moves the position without touching data or checking it against the length. An unknown origin
// leaves it where it was and returns -1, which minizip takes as a failure.
long ZCALLBACK zip_memory_seek(voidpf, voidpf stream, uLong offset, int origin)
{
    ZipMemory& m = *static_cast<ZipMemory*>(stream);
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: m.at = offset; break;
    case ZLIB_FILEFUNC_SEEK_CUR: m.at += offset; break;
    case ZLIB_FILEFUNC_SEEK_END: m.at = m.data.size() + offset; break;
    default: return -1;
    }
    return 0;
}

// Nothing to release: the ZipMemory belongs to zip_bytes, which still needs its data after the
// archive is closed.
int ZCALLBACK zip_memory_close(voidpf, voidpf) { return 0; }
int ZCALLBACK zip_memory_error(voidpf, voidpf) { return 0; }

// A name that stays inside the package: relative, no "..", no backslash.
bool safe_entry_name(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    // Compares whole path parts, so "a/../b" is refused while "a..b/c" passes. After the last
    // part, end is the length of the name and at becomes one more, which ends the loop.
    for (std::size_t at = 0; at <= name.size();) {
        const std::size_t end = std::min(name.find('/', at), name.size());
        if (name.substr(at, end - at) == "..") return false;
        at = end + 1;
    }
    return true;
}

// One pass over the characters, so the ampersand of an inserted entity is not escaped again: "a<b"
// becomes "a&lt;b". Apostrophes can stay as they are because the manifest puts its attribute
// values in double quotes.
std::string manifest_escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The JSON library keeps floating-point numbers as double by default, which is enough for the
// percentages of the settings. Expected answers go through format_round_trip instead, to keep
// their digits.
double json_number(Real value) { return static_cast<double>(value.value()); }

}  // namespace

// All or nothing: one entry that cannot be read, or whose name is refused, makes the whole zip
// fail, and the entries gathered so far are dropped. In the result a string means failure and
// holds the path.
std::variant<std::vector<ZipEntry>, std::string> read_zip_file(const std::string& path)
{
    unzFile zip = unzOpen(path.c_str());
    if (!zip) return path;
    std::vector<ZipEntry> entries;
    bool good = true;
    for (int at = unzGoToFirstFile(zip); good && at == UNZ_OK; at = unzGoToNextFile(zip)) {
        unz_file_info info{};
        char name[1024];
        if (unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
            good = false;
            break;
        }
        const std::string_view n(name);
        if (n.ends_with('/')) continue;
        if (!safe_entry_name(n) || unzOpenCurrentFile(zip) != UNZ_OK) {
            good = false;
            break;
        }
        ZipEntry e{std::string(n), std::string(info.uncompressed_size, '\0')};
        // An empty entry has no buffer to fill, so the read is skipped, but it is still opened and
        // closed like the others. A short read or a negative error code differs from the expected
        // size and is caught below.
        const int read = e.bytes.empty() ? 0 : unzReadCurrentFile(zip, e.bytes.data(), static_cast<unsigned>(e.bytes.size()));
        // A damaged entry fails its CRC when it is closed.
        if (unzCloseCurrentFile(zip) != UNZ_OK || read != static_cast<int>(e.bytes.size())) good = false;
        entries.push_back(std::move(e));
    }
    unzClose(zip);
    if (!good) return path;
    return entries;
}

std::string zip_bytes(const std::vector<ZipEntry>& entries)
{
    ZipMemory memory;
    zlib_filefunc_def io{};
    io.zopen_file = zip_memory_open;
    io.zread_file = zip_memory_read;
    io.zwrite_file = zip_memory_write;
    io.ztell_file = zip_memory_tell;
    io.zseek_file = zip_memory_seek;
    io.zclose_file = zip_memory_close;
    io.zerror_file = zip_memory_error;
    io.opaque = &memory;
    // The name is only a label, since zip_memory_open ignores it. APPEND_STATUS_CREATE starts a
    // new archive in the empty string.
    zipFile zip = zipOpen2("package.zip", APPEND_STATUS_CREATE, nullptr, &io);
    for (const ZipEntry& e : entries) {
        zip_fileinfo info{};
        // minizip takes the full year and counts months from 0, so the zeroed month means January.
        // The day counts from 1 and has to be set. As dosDate stays 0, minizip derives the stamp
        // from these fields.
        info.tmz_date.tm_year = 1980;
        info.tmz_date.tm_mday = 1;
        zipOpenNewFileInZip(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_BEST_COMPRESSION);
        zipWriteInFileInZip(zip, e.bytes.data(), static_cast<unsigned>(e.bytes.size()));
        zipCloseFileInZip(zip);
    }
    // Closing writes the zip's central directory, without which the archive cannot be opened, so
    // the data may be moved out only afterwards.
    zipClose(zip, nullptr);
    return std::move(memory.data);
}

std::optional<std::string> find_page_zip(const std::string& program_dir)
{
    // lumira-cli in bin, lumira-render in libexec/lumira; in the build tree both in bin.
    for (const char* relative : {"/../share/lumira/lumira-web.zip", "/../../share/lumira/lumira-web.zip",
                                 "/../../web/lumira-web.zip"}) {
        std::error_code ec;
        // Resolves ".." in the text alone: "/usr/bin" with the first candidate gives
        // "/usr/share/lumira/lumira-web.zip". The first candidate that is a regular file wins. The
        // error code overload keeps an unreadable folder from throwing, and the search goes on.
        const std::filesystem::path p = std::filesystem::path(program_dir + relative).lexically_normal();
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return std::nullopt;
}

// The ordered JSON type keeps keys as inserted, so the same input gives the same text. Ranges,
// questions and variants start as an explicit object or array, so that an empty one is written as
// {} or [] and not as null.
std::string scorm_settings_json(const ScormSettings& s, const std::vector<Variant>& variants)
{
    nlohmann::ordered_json ranges = nlohmann::ordered_json::object();
    for (const auto& [key, text] : s.ranges) ranges[key] = text;
    nlohmann::ordered_json questions = nlohmann::ordered_json::array();
    for (const Question& q : s.questions) questions.push_back(question_key(q));
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Variant& v : variants) {
        nlohmann::ordered_json expected = nlohmann::ordered_json::array();
        // Solves each variant anew for the sheet's questions; the expected values stand in the
        // order of the "questions" list, so a reader can pair them by position.
        for (const Solution& solution : solve(v, s.questions)) expected.push_back(format_round_trip(solution.value));
        list.push_back({{"k", v.k}, {"state", variant_link("", v)}, {"expected", expected}});
    }
    const nlohmann::ordered_json j = {
        {"format", "lumira-scorm 1"},
        {"scorm", s.version == ScormVersion::v2004 ? "2004" : "1.2"},
        // A text: a seed up to 2^64 − 1 is more than a script's number holds.
        {"seed", std::to_string(s.seed)},
        {"count", variants.size()},
        {"base", s.base},
        {"spread_percent", json_number(s.spread_percent)},
        {"ranges", ranges},
        {"drive", s.drive},
        {"digits", s.digits},
        {"distortion_band_percent", {json_number(s.band_from_percent), json_number(s.band_to_percent)}},
        {"questions", questions},
        {"tolerance_percent", json_number(s.tolerance_percent)},
        {"variants", list},
    };
    return j.dump(1) + "\n";
}

std::optional<std::string> scorm_launch_page(std::string_view index_html, std::string_view settings_json)
{
    // The first "</head>" in exactly this spelling counts. The text is split there and the script
    // goes in between, with the rest of the page unchanged.
    const std::size_t head = index_html.find("</head>");
    if (head == std::string_view::npos) return std::nullopt;
    std::string json;
    for (std::size_t at = 0; at < settings_json.size(); ++at) {
        // "<\/" is the same JSON, and no "</script>" inside can end the element.
        if (settings_json[at] == '<' && at + 1 < settings_json.size() && settings_json[at + 1] == '/') json += "<\\";
        else json += settings_json[at];
    }
    std::string out(index_html.substr(0, head));
    out += "<script type=\"application/json\" id=\"lumira-scorm\">";
    out += json;
    out += "</script>\n";
    out += index_html.substr(head);
    return out;
}

// The identifiers inside have to agree: the default organization names the one below it, and the
// item's identifierref names the resource "lumira_sco". That resource's href is the launch page,
// which scorm_package stores as index.html.
std::string scorm_manifest(std::string_view identifier, std::string_view title, const std::vector<std::string>& files,
                           ScormVersion version)
{
    const bool v2004 = version == ScormVersion::v2004;
    const std::string t = manifest_escaped(title);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest identifier=\"" +
                      manifest_escaped(identifier) + "\" version=\"1.0\"\n";
    if (v2004)
        out += "    xmlns=\"http://www.imsglobal.org/xsd/imscp_v1p1\"\n"
               "    xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_v1p3\"\n"
               "    xmlns:adlseq=\"http://www.adlnet.org/xsd/adlseq_v1p3\"\n"
               "    xmlns:adlnav=\"http://www.adlnet.org/xsd/adlnav_v1p3\"\n"
               "    xmlns:imsss=\"http://www.imsglobal.org/xsd/imsss\"\n"
               "    xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
               "    xsi:schemaLocation=\"http://www.imsglobal.org/xsd/imscp_v1p1 imscp_v1p1.xsd "
               "http://www.adlnet.org/xsd/adlcp_v1p3 adlcp_v1p3.xsd http://www.adlnet.org/xsd/adlseq_v1p3 adlseq_v1p3.xsd "
               "http://www.adlnet.org/xsd/adlnav_v1p3 adlnav_v1p3.xsd http://www.imsglobal.org/xsd/imsss imsss_v1p0.xsd\">\n"
               "  <metadata>\n    <schema>ADL SCORM</schema>\n    <schemaversion>2004 4th Edition</schemaversion>\n  </metadata>\n";
    else
        out += "    xmlns=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2\"\n"
               "    xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_rootv1p2\"\n"
               "    xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
               "    xsi:schemaLocation=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd "
               "http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd "
               "http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd\">\n"
               "  <metadata>\n    <schema>ADL SCORM</schema>\n    <schemaversion>1.2</schemaversion>\n  </metadata>\n";
    out += "  <organizations default=\"lumira_organization\">\n"
           "    <organization identifier=\"lumira_organization\">\n"
           "      <title>" + t + "</title>\n"
           "      <item identifier=\"lumira_item\" identifierref=\"lumira_sco\" isvisible=\"true\">\n"
           "        <title>" + t + "</title>\n"
           "      </item>\n"
           "    </organization>\n"
           "  </organizations>\n"
           "  <resources>\n"
           "    <resource identifier=\"lumira_sco\" type=\"webcontent\" " +
           std::string(v2004 ? "adlcp:scormType" : "adlcp:scormtype") + "=\"sco\" href=\"index.html\">\n";
    for (const std::string& f : files) out += "      <file href=\"" + manifest_escaped(f) + "\"/>\n";
    out += "    </resource>\n  </resources>\n</manifest>\n";
    return out;
}

std::variant<std::string, Refusal> scorm_package(const std::vector<ZipEntry>& page, const ScormSettings& settings,
                                                 const std::vector<Variant>& variants)
{
    // Only an entry with exactly this name is the launch page; an index.html in a subfolder does
    // not count.
    const auto index = std::find_if(page.begin(), page.end(), [](const ZipEntry& e) { return e.name == "index.html"; });
    const std::string json = scorm_settings_json(settings, variants);
    const std::optional<std::string> launch = index == page.end() ? std::nullopt : scorm_launch_page(index->bytes, json);
    if (!launch) return Refusal{std::string(texts::scorm_no_page)};

    std::vector<ZipEntry> files;
    files.push_back({"index.html", *launch});
    // These three names are made anew for the package. Leaving out the page's own copies keeps a
    // name from appearing twice in the zip and an old manifest or old settings from coming along.
    for (const ZipEntry& e : page)
        if (e.name != "index.html" && e.name != "imsmanifest.xml" && e.name != "scorm.json") files.push_back(e);
    files.push_back({"scorm.json", json});
    // Collected before the manifest is inserted, so the manifest lists the launch page, the page's
    // other files and scorm.json, but not itself.
    std::vector<std::string> names;
    for (const ZipEntry& e : files) names.push_back(e.name);
    std::string title(texts::exercise_sheet_title);
    title += " (" + std::string(texts::exercise_csv_seed) + " " + std::to_string(settings.seed) + ")";
    // Put in front, so that the manifest is the first entry of the zip. The seed is in both
    // identifier and title, so packages drawn with different seeds can be told apart: seed 7 gives
    // "lumira-sheets-7".
    files.insert(files.begin(), {"imsmanifest.xml", scorm_manifest("lumira-sheets-" + std::to_string(settings.seed), title,
                                                                   names, settings.version)});
    return zip_bytes(files);
}

}  // namespace lumira::exercise
