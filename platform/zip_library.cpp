// libzip through dlopen: see zip_library.hpp for why.
#include "platform/zip_library.hpp"

#include <dlfcn.h>

#include <stdexcept>

#include "platform/error.hpp"

#ifndef QUORVALE_LIBZIP_SONAME
// Taken only when the build defines no name itself. Having no slash, it makes dlopen search the
// loader's usual library paths.
#define QUORVALE_LIBZIP_SONAME "libzip.so"
#endif

namespace platform {
namespace {

constexpr const char* kLibrary = QUORVALE_LIBZIP_SONAME;

template <class F>
void find(void* handle, const char* name, F& out) {
    out = reinterpret_cast<F>(::dlsym(handle, name));
    if (!out) throw std::runtime_error(std::string(kLibrary) + " has no " + name);
}

// Returns a table with every pointer set, or throws. The handle stays open afterwards because the
// pointers lead into the library.
ZipLibrary load() {
    // RTLD_NOW makes unresolved functions fail here rather than at a later call into libzip.
    void* handle = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // Read once and kept, since dlerror clears its message when called and may return null.
        const char* why = ::dlerror();
        throw std::runtime_error(std::string(kLibrary) + " cannot be loaded (" + (why ? why : "not found") + ")");
    }
    ZipLibrary lib;
    find(handle, "zip_discard", lib.discard);
    find(handle, "zip_error_code_zip", lib.error_code_zip);
    find(handle, "zip_error_fini", lib.error_fini);
    find(handle, "zip_error_init", lib.error_init);
    find(handle, "zip_error_strerror", lib.error_strerror);
    find(handle, "zip_fclose", lib.fclose);
    find(handle, "zip_file_get_error", lib.file_get_error);
    find(handle, "zip_file_get_external_attributes", lib.file_get_external_attributes);
    find(handle, "zip_fopen_index", lib.fopen_index);
    find(handle, "zip_fread", lib.fread);
    find(handle, "zip_get_num_entries", lib.get_num_entries);
    find(handle, "zip_open_from_source", lib.open_from_source);
    find(handle, "zip_source_buffer_create", lib.source_buffer_create);
    find(handle, "zip_source_free", lib.source_free);
    find(handle, "zip_stat_index", lib.stat_index);
    find(handle, "zip_stat_init", lib.stat_init);
    find(handle, "zip_strerror", lib.strerror);
    return lib;
}

}  // namespace

const ZipLibrary& zip_library(const std::string& shown) {
    // A library that failed to load is tried again at the next story: the
    // player may install it in between.
    static ZipLibrary loaded;
    static bool ready = false;
    if (!ready) {
        try {
            loaded = load();
        } catch (const std::runtime_error& e) {
            // The inner text completes the sentence, as in "and libzip.so has no zip_fread".
            throw Error(shown + ": a packed story is read through libzip, and " + e.what() +
                        "; install libzip (Debian: libzip4) or play the story's folder");
        }
        // Reached only after `loaded` holds a full table, so a throw leaves the next call to start
        // again at dlopen.
        ready = true;
    }
    return loaded;
}

}  // namespace platform
