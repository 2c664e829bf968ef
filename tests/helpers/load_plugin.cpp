// Loads a plugin that is linked to the Zel libraries, asks it for the resources folder and
// unloads it, as often as told; then forks, which would call into any fork handler that the
// libraries left behind, and says which of those objects are still mapped:
//   zel-test-load-plugin PLUGIN CYCLES
// Or changes its working folder to FOLDER, loads the plugin once and prints the executable's
// folder as the plugin finds it; with --after-chdir-in-a-new-namespace, loaded by dlmopen() into
// a link-map namespace of its own, with its own copies of the libraries:
//   zel-test-load-plugin --after-chdir[-in-a-new-namespace] FOLDER PLUGIN
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

int main(int argc, char** argv) {
    const std::string mode = argc == 4 ? argv[1] : "";
    if (mode == "--after-chdir" || mode == "--after-chdir-in-a-new-namespace") {
        if (chdir(argv[2]) != 0) return 2;
        void* plugin = mode == "--after-chdir" ? dlopen(argv[3], RTLD_NOW | RTLD_LOCAL)
                                               : dlmopen(LM_ID_NEWLM, argv[3], RTLD_NOW);
        using Ask = bool (*)(char*, std::size_t);
        const auto ask =
            plugin != nullptr
                ? reinterpret_cast<Ask>(dlsym(plugin, "ZelTestPluginExecutableDirectory"))
                : nullptr;
        char folder[4096];
        if (ask == nullptr) {
            std::cerr << dlerror() << '\n';
            return 1;
        }
        if (!ask(folder, sizeof folder)) return 1;
        std::cout << folder << '\n';
        return 0;
    }
    if (argc != 3) return 64;
    const int cycles = std::atoi(argv[2]);
    for (int i = 0; i < cycles; ++i) {
        void* plugin = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
        if (plugin == nullptr) {
            std::cerr << dlerror() << '\n';
            return 1;
        }
        using Ask = bool (*)(char*, std::size_t);
        const auto ask = reinterpret_cast<Ask>(dlsym(plugin, "ZelTestPluginResources"));
        char resources[4096];
        if (ask == nullptr || !ask(resources, sizeof resources)) return 1;
        if (i == 0) std::cout << "resources: " << resources << '\n';
        if (dlclose(plugin) != 0) return 1;
    }
    std::cout.flush();  // the child would otherwise hold a copy of what is still to be written
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return 1;
    }
    std::set<std::string> mapped;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        for (const char* name : {"libZelAppLocations", "libZelFilesystem", "libzel-test-plugin"}) {
            if (line.find(name) != std::string::npos) mapped.insert(name);
        }
    }
    std::cout << "still mapped:";
    for (const std::string& name : mapped) std::cout << ' ' << name;
    std::cout << '\n';
    return 0;
}
