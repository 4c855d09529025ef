/*
 * Turns the words of a prefs command line into a checked Request, carries it out on the save
 * database and reports the result as an exit code. Run parses before it touches the disk, then
 * sends reading verbs through Inspect and the others through Change. These two differ in how they
 * find the folder and open the file, and in what makes them give up; both end in Execute, which
 * does the work and prints. Results go to out and complaints to err, so the listing can be piped.
 */
#include "engine/store/PrefsCommand.h"

#include <charconv>
#include <cstdio>
#include <ostream>

#include "engine/store/DataFolder.h"
#include "engine/store/PersistentStore.h"
#include "engine/store/SaveDatabase.h"

namespace tv {

namespace {

using Verb = PrefsCommand::Verb;

struct VerbInfo {
    // The words that must follow the verb, not counting the verb itself; Parse accepts exactly
    // this many.
    std::string_view name;
    Verb verb;
    size_t words;
    std::string_view needs;  // what the words are, for the message when some are missing
};

constexpr VerbInfo kVerbs[] = {
    {"list", Verb::List, 0, ""},
    {"get", Verb::Get, 1, "a KEY"},
    {"set", Verb::Set, 3, "a KEY, a kind (int or string) and a VALUE"},
    {"delete", Verb::Delete, 1, "a KEY"},
    {"clear", Verb::Clear, 0, ""},
};

// Decides how the save file is opened. A verb not named here goes through Change, which may
// create, move or write files.
bool Reads(Verb verb) {
    return verb == Verb::List || verb == Verb::Get;
}

// The whole text must be a number: "12x" stops before the end and fails, and "2147483648" is out
// of range for int. from_chars takes no leading space or plus sign, so " 5" and "+5" fail too.
bool ParseInt(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Relies on Parse having counted the words: args[2] and args[3] are read unchecked.
bool ParseSet(const std::vector<std::string>& args, PrefsCommand::Request& r, std::string& error) {
    const std::string& kind = args[2];
    const std::string& value = args[3];
    if (kind == "string") {
        r.kind = StoreKind::String;
        r.stringValue = value;
        return true;
    }
    if (kind != "int") {
        error = "the kind must be int or string, not \"" + kind + "\"";
        return false;
    }
    r.kind = StoreKind::Int;
    if (!ParseInt(value, r.intValue)) {
        error = "\"" + value + "\" is not a 32-bit integer";
        return false;
    }
    return true;
}

bool Parse(const std::vector<std::string>& args, PrefsCommand::Request& r, std::string& error) {
    if (args.empty()) {
        error = "no verb given";
        return false;
    }
    const VerbInfo* info = nullptr;
    for (const VerbInfo& v : kVerbs) {
        if (v.name == args[0]) info = &v;
    }
    if (!info) {
        error = "unknown verb \"" + args[0] + "\"";
        return false;
    }
    const size_t words = args.size() - 1;
    if (words < info->words) {
        error = std::string(info->name) + " needs " + std::string(info->needs);
        return false;
    }
    if (words > info->words) {
        // args[0] is the verb, so the first surplus word is at words + 1: for "get a b",
        // info->words is 1 and args[2], "b", is quoted.
        error = "too many words after " + std::string(info->name) + ": \"" + args[info->words + 1] +
                "\"";
        return false;
    }
    r.verb = info->verb;
    if (info->words > 0) r.key = args[1];
    return r.verb != Verb::Set || ParseSet(args, r, error);
}

// The backslash is escaped as well, so a real tab (\t) and a backslash followed by t (\\t) stay
// distinct in the output.
void WriteEscaped(std::ostream& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '\\':
                out << "\\\\";
                break;
            case '\t':
                out << "\\t";
                break;
            case '\n':
                out << "\\n";
                break;
            case '\r':
                out << "\\r";
                break;
            default:
                // The cast matters where char is signed: bytes from 0x80 up would be negative and
                // count as control bytes, breaking UTF-8 text that should pass through unchanged.
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                    // Backslash, x, two digits and the closing null: byte 0x1b becomes \x1b.
                    char hex[5];
                    std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
                    out << hex;
                } else {
                    out << c;
                }
        }
    }
}

void WriteEntry(std::ostream& out, const StoreEntry& e) {
    WriteEscaped(out, e.key);
    out << '\t' << StoreKindName(e.kind) << '\t';
    if (e.kind == StoreKind::Int)
        out << e.intValue;
    else
        WriteEscaped(out, e.stringValue);
    out << '\n';
}

// Names the file itself where there is one, since Describe says only "(memory)" for a database
// opened by Inspect.
int Missing(std::ostream& err, const PrefsCommand::Request& r, const SaveDatabase& db) {
    err << "prefs: no key \"";
    WriteEscaped(err, r.key);
    err << "\" in " << (db.file().empty() ? db.Describe() : db.file().string()) << '\n';
    return 1;
}

int Refused(std::ostream& err, const SaveDatabase& db) {
    err << "prefs: " << db.Describe() << " refused the change (see the log)\n";
    return 1;
}

int Execute(const PrefsCommand::Request& r, PersistentStore& store, std::ostream& out,
            std::ostream& err) {
    const SaveDatabase& db = store.database();
    switch (r.verb) {
        case Verb::List:
            for (const StoreEntry& e : store.List())
                WriteEntry(out, e);
            return 0;
        case Verb::Get: {
            const std::optional<StoreEntry> e = store.Find(r.key);
            if (!e) return Missing(err, r, db);
            WriteEntry(out, *e);
            return 0;
        }
        case Verb::Set: {
            const bool ok = r.kind == StoreKind::Int ? store.SetInt(r.key, r.intValue)
                                                     : store.SetString(r.key, r.stringValue);
            return ok ? 0 : Refused(err, db);
        }
        case Verb::Delete:
            // DeleteKey accepts an absent key, so the key is looked up first to give a missing one
            // exit code 1.
            if (!store.HasKey(r.key)) return Missing(err, r, db);
            return store.DeleteKey(r.key) ? 0 : Refused(err, db);
        case Verb::Clear:
            return store.DeleteAll() ? 0 : Refused(err, db);
    }
    return 0;
}

}  // namespace

std::string_view PrefsCommand::Usage() {
    return "usage: torvane prefs [--data-dir DIR] list | get KEY | set KEY int|string VALUE | "
           "delete KEY | clear";
}

int PrefsCommand::Run(const std::filesystem::path& dataDir, const std::vector<std::string>& args,
                      std::ostream& out, std::ostream& err) {
    Request request;
    std::string error;
    if (!Parse(args, request, error)) {
        err << "prefs: " << error << '\n' << Usage() << '\n';
        return 2;
    }
    return Reads(request.verb) ? Inspect(dataDir, request, out, err)
                               : Change(dataDir, request, out, err);
}

int PrefsCommand::Inspect(const std::filesystem::path& dataDir, const Request& request,
                          std::ostream& out, std::ostream& err) {
    // Reading never makes, changes or moves anything: no folder is made, and the file is
    // read into memory, damaged or not.
    std::string error;
    std::filesystem::path folder;
    if (!DataFolder::Find(dataDir.string(), folder, error)) {
        err << "prefs: " << error << '\n';
        return 1;
    }
    SaveDatabase db(DataFolder::SaveFile(folder), SaveDatabase::Access::Inspect);
    PersistentStore store(db);
    // Asked only once the store is built, as a StartOver on the copied data also records a
    // problem. A save file that does not exist is no problem: the database is then empty, and get
    // reports a missing key.
    if (!db.problem().empty()) {
        err << "prefs: save file " << db.file().string()
            << (db.damaged() ? " is damaged (" : " cannot be read now (") << db.problem() << ")\n";
        return 1;
    }
    return Execute(request, store, out, err);
}

int PrefsCommand::Change(const std::filesystem::path& dataDir, const Request& request,
                         std::ostream& out, std::ostream& err) {
    std::string error;
    std::filesystem::path folder;
    if (!DataFolder::Prepare(dataDir.string(), folder, error)) {
        err << "prefs: " << error << '\n';
        return 1;
    }
    // Unlike Inspect, opening here can move a damaged file aside and start a fresh one; the change
    // then goes into the fresh file.
    SaveDatabase db(DataFolder::SaveFile(folder));
    PersistentStore store(db);
    // In memory, a change would vanish as the command ends: refuse rather than pretend.
    if (!db.persistent()) {
        err << "prefs: save file " << db.file().string() << " cannot be used (see the log)\n";
        return 1;
    }
    return Execute(request, store, out, err);
}

}  // namespace tv
