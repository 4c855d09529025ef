// The content loader, given a scene file or a template file of any bytes: it builds, or it
// refuses with every problem naming its file (and line and column for bad JSON) and leaves
// nothing behind. What builds once builds the same again, and from its own reprint.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "engine/app/TempFolder.h"
#include "engine/content/ContentFile.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "tests/fuzz/targets/FuzzTargets.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

// One content folder for the whole process, its files rewritten for every input.
const fs::path& Folder() {
    static tv::TempFolder folder;
    if (folder.path().empty()) {
        std::string error;
        Require(folder.Create("torvane-fuzz-content-", error), "a scratch folder", error);
        fs::create_directories(folder.path() / "scenes");
        fs::create_directories(folder.path() / "templates");
    }
    return folder.path();
}

void Write(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    Require(static_cast<bool>(out), "the scratch file is written");
}

// Every line of an error names one of the folder's files first.
void CheckLines(const std::string& error) {
    const std::string root = Folder().generic_string();
    size_t start = 0;
    while (start <= error.size()) {
        const size_t end = std::min(error.find('\n', start), error.size());
        const std::string_view line = std::string_view(error).substr(start, end - start);
        const bool named =
            line.rfind(root + "/scenes/", 0) == 0 || line.rfind(root + "/templates/", 0) == 0;
        Require(named, "every problem names its file first", line);
        start = end + 1;
    }
}

struct Build {
    bool ok = false;
    std::string error;
    size_t objects = 0;
};

// The scene "f" in a fresh library and world: what a run gets.
Build BuildScene() {
    tv::ContentLibrary content(Folder());
    tv::World world;
    std::vector<tv::Object*> roots;
    Build b;
    b.ok = content.BuildScene(world, "f", roots, b.error);
    b.objects = world.ObjectCount();
    for (tv::Object* r : roots)
        world.Discard(*r);
    if (!b.ok) {
        Require(!b.error.empty(), "a refusal says why");
        Require(roots.empty() && b.objects == 0, "a refused scene leaves nothing behind", b.error);
        CheckLines(b.error);
    }
    return b;
}

// A file that is not JSON is refused with the parser's one line about it, after the file's
// name: a syntax error with its line and column, or nesting past the limit, or a number too
// large for a double (the one verdict that has no position).
void CheckJsonVerdict(std::string_view text, bool ok, const std::string& error,
                      const std::string& label) {
    if (nlohmann::json::accept(text, true)) return;
    Require(!ok, "a file that is not JSON is refused", error);
    Require(error.find('\n') == std::string::npos, "the parser's verdict is one line", error);
    const std::string prefix = label + ": ";
    Require(error.rfind(prefix, 0) == 0, "the verdict names the file first", error);
    const std::string_view verdict = std::string_view(error).substr(prefix.size());
    bool known = false;
    for (std::string_view start :
         {"parse error at line ", "arrays and objects nested deeper than ", "number overflow "})
        known = known || verdict.rfind(start, 0) == 0;
    Require(known, "the verdict says where the file stops being JSON, or why", error);
}

// A refused template's problems come after one heading line that names it; without that
// line they are what its file said.
std::string TemplateProblems(const std::string& error, const std::string& label) {
    const std::string heading = label + ": template \"t\" has errors:\n";
    if (error.rfind(heading, 0) != 0) return error;
    return error.substr(heading.size());
}

// Built once, the same file builds the same again, and so does its reprint without comments.
void CheckRepeats(const Build& first, const fs::path& file, std::string_view text) {
    const Build again = BuildScene();
    Require(again.ok == first.ok && again.error == first.error && again.objects == first.objects,
            "a second build is the same as the first", again.error);
    if (!first.ok) return;
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false, true);
    Write(file, doc.dump(1));
    const Build reprint = BuildScene();
    Require(reprint.ok && reprint.objects == first.objects, "the reprint builds the same objects",
            reprint.error);
}

}  // namespace

int ContentScene(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fs::path file = Folder() / "scenes" / "f.json";
    Write(file, text);
    const Build first = BuildScene();
    CheckJsonVerdict(text, first.ok, first.error, file.generic_string());
    CheckRepeats(first, file, text);
    return 0;
}

int ContentTemplate(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fs::path file = Folder() / "templates" / "t.json";
    Write(file, text);
    Write(Folder() / "scenes" / "f.json", R"({ "objects": [ { "template": "t" } ] })");
    tv::ContentLibrary content(Folder());
    std::string error;
    const tv::Template* t = content.FindTemplate("t", error);
    if (!t) {
        Require(!error.empty(), "a refused template says why");
        CheckLines(error);
        Require(!BuildScene().ok, "a scene of a refused template is refused too");
    } else {
        // Two instances are two copies of the same tree.
        tv::World world;
        tv::Object* a = world.Instantiate(*t);
        const size_t one = world.ObjectCount();
        tv::Object* b = world.Instantiate(*t);
        Require(a && b && world.ObjectCount() == 2 * one, "every instance is the whole template");
    }
    CheckJsonVerdict(text, t != nullptr, TemplateProblems(error, file.generic_string()),
                     file.generic_string());
    const Build scene = BuildScene();
    CheckRepeats(scene, file, text);
    return 0;
}

}  // namespace fuzz
