// A PDF module as a build of another version of the program leaves it (an
// older table), or as another program's plug-in of the same file name would
// be (no entry point at all): tervex-size must refuse either with one line
// instead of calling into it.
#include <cstddef>

#ifdef OTHER_ABI_VERSION
namespace {

struct OlderTable {
    int abiVersion;
    std::size_t tableSize;
    void (*entries[2])();
};

} // namespace

extern "C" __attribute__((visibility("default"))) const OlderTable* tervex_pdf_module() {
    static const OlderTable table{OTHER_ABI_VERSION, sizeof(OlderTable), {nullptr, nullptr}};
    return &table;
}
#else
extern "C" __attribute__((visibility("default"))) int other_plugin_entry() {
    return 1;
}
#endif
