#pragma once
// libzip, loaded the first time a packed story is opened. Most players play
// a folder; linking libzip would load it and the cryptography library it
// brings (over a megabyte of memory, and milliseconds of every start-up)
// into every run. The library's header gives the types and names.
#include <zip.h>

#include <string>

namespace platform {

struct ZipLibrary {
    decltype(&zip_discard) discard = nullptr;
    decltype(&zip_error_code_zip) error_code_zip = nullptr;
    decltype(&zip_error_fini) error_fini = nullptr;
    decltype(&zip_error_init) error_init = nullptr;
    decltype(&zip_error_strerror) error_strerror = nullptr;
    decltype(&zip_fclose) fclose = nullptr;
    decltype(&zip_file_get_error) file_get_error = nullptr;
    decltype(&zip_file_get_external_attributes) file_get_external_attributes = nullptr;
    decltype(&zip_fopen_index) fopen_index = nullptr;
    decltype(&zip_fread) fread = nullptr;
    decltype(&zip_get_num_entries) get_num_entries = nullptr;
    decltype(&zip_open_from_source) open_from_source = nullptr;
    decltype(&zip_source_buffer_create) source_buffer_create = nullptr;
    decltype(&zip_source_free) source_free = nullptr;
    decltype(&zip_stat_index) stat_index = nullptr;
    decltype(&zip_stat_init) stat_init = nullptr;
    decltype(&zip_strerror) strerror = nullptr;
};

// Loaded once and kept for the rest of the run. Throws platform::Error
// naming `shown` (the packed story) when the library cannot be loaded.
const ZipLibrary& zip_library(const std::string& shown);

}  // namespace platform
