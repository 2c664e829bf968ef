#include "platform/linux/StartedPath.h"

#include <limits.h>
#include <link.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Tavrin {
namespace Core {
namespace platform {

namespace {

// Whether this library came in with the program: the loader maps the program's needed libraries,
// and theirs, before main, in that order, each after one that needs it. A later dlopen() of this
// library, or of a plugin that needs it, is no part of that closure. A name the loader matched
// otherwise (a preloaded library, a needed name with a folder) counts as a later load, as does a
// second object of a name already brought in (a copy loaded later from another path). The list
// is of this library's own link-map namespace: one that dlmopen() made starts with the object it
// loaded, not with the program, and is a later load as a whole.
bool LoadedWithTheProgram() {
    struct Search {
        std::uintptr_t self;
        std::uintptr_t programHeaders;
        std::vector<std::string_view> needed;
        std::vector<std::string_view> brought;
        bool first = true;
        bool found = false;
    } search{reinterpret_cast<std::uintptr_t>(&LoadedWithTheProgram), getauxval(AT_PHDR), {}, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            Search& s = *static_cast<Search*>(data);
            const ElfW(Dyn)* dynamic = nullptr;
            bool self = false;
            for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& header = info->dlpi_phdr[i];
                const std::uintptr_t start = info->dlpi_addr + header.p_vaddr;
                if (header.p_type == PT_DYNAMIC) {
                    dynamic = reinterpret_cast<const ElfW(Dyn)*>(start);  // NOLINT
                } else if (header.p_type == PT_LOAD && s.self >= start &&
                           s.self < start + header.p_memsz) {
                    self = true;
                }
            }
            const char* strings = nullptr;
            const char* soname = nullptr;
            for (const ElfW(Dyn)* entry = dynamic; entry != nullptr && entry->d_tag != DT_NULL;
                 ++entry) {
                if (entry->d_tag != DT_STRTAB) continue;
                // The loader relocates the table's address in place, except where the dynamic
                // section is read-only (the vDSO's).
                std::uintptr_t at = entry->d_un.d_ptr;
                if (at < info->dlpi_addr) at += info->dlpi_addr;
                strings = reinterpret_cast<const char*>(at);  // NOLINT(performance-no-int-to-ptr)
            }
            for (const ElfW(Dyn)* entry = dynamic; strings != nullptr && entry->d_tag != DT_NULL;
                 ++entry) {
                if (entry->d_tag == DT_SONAME) soname = strings + entry->d_un.d_val;
            }
            const std::string_view path = info->dlpi_name;
            const std::string_view name =
                soname != nullptr ? soname : path.substr(path.rfind('/') + 1);
            const auto among = [](const std::vector<std::string_view>& names,
                                  std::string_view text) {
                return std::find(names.begin(), names.end(), text) != names.end();
            };
            const bool program =
                s.first && reinterpret_cast<std::uintptr_t>(info->dlpi_phdr) == s.programHeaders;
            const bool initial =
                program || (!s.first && (among(s.needed, name) || among(s.needed, path)) &&
                            !among(s.brought, name) && !among(s.brought, path));
            if (s.first && !program) return 1;
            s.first = false;
            if (initial) {
                s.brought.push_back(name);
                s.brought.push_back(path);
            }
            if (self) {
                s.found = initial;
                return 1;
            }
            for (const ElfW(Dyn)* entry = dynamic;
                 initial && strings != nullptr && entry->d_tag != DT_NULL; ++entry) {
                if (entry->d_tag == DT_NEEDED) s.needed.emplace_back(strings + entry->d_un.d_val);
            }
            return 0;
        },
        &search);
    return search.found;
}

// The working folder that the process started in, recorded as the library is loaded with the
// program, and only where the started path is relative: a later change of working folder, by
// another thread while the first question is asked or by the program before it, then leaves the
// started path naming what it named at the start. getcwd(2) asks the kernel, which needs no
// search permission on the folders above. Empty where it is not known: it could not be named
// (`startedInError` says why), or the library was loaded later with dlopen(), after the program
// may have changed its working folder; a relative start is then taken from the kernel's record.
// Recorded in the file whose functions read it: linked from the static archive, a file that the
// program names nothing of is left out, constructor and all.
char startedIn[PATH_MAX];
int startedInError = ENOENT;

__attribute__((constructor)) void RecordStartingFolder() {
    if (getauxval(AT_SECURE) != 0 || *StartedPath() == '/' || !LoadedWithTheProgram()) return;
    if (getcwd(startedIn, sizeof startedIn) == nullptr) {
        startedInError = errno;
        startedIn[0] = '\0';
    } else if (startedIn[0] != '/') {
        startedIn[0] = '\0';  // "(unreachable)/...": outside this process's root
    }
}

bool AgainstStartingFolder(const char* path, std::string& absolute) {
    if (startedIn[0] == '\0') {
        errno = startedInError;
        return false;
    }
    absolute = startedIn;
    if (absolute.back() != '/') absolute += '/';
    absolute += path;
    return true;
}

}  // namespace

const char* StartedPath() {
    // getauxval() hands every entry out as an integer; this one is the address of a string.
    const char* started =
        reinterpret_cast<const char*>(getauxval(AT_EXECFN));  // NOLINT(performance-no-int-to-ptr)
    return started != nullptr ? started : "";
}

bool Absolute(const char* path, std::string& absolute) {
    if (*path != '/') return AgainstStartingFolder(path, absolute);
    absolute = path;
    return true;
}

}  // namespace platform
}  // namespace Core
}  // namespace Tavrin
