#pragma once
// The translations of a story, written by the checker: lang/TAG.txt
// brought up to date with the story, and the same entries as gettext PO.
#include <iosfwd>
#include <string>

namespace check {

// Writes or updates lang/TAG.txt: new steps untranslated, entries whose line
// changed marked fuzzy, nothing translated lost. Returns the exit status.
int translate(const std::string& data_dir, const std::string& tag, std::ostream& out, std::ostream& err);
// The translation as PO: to `out`, or into `po_file` when one is named.
int export_po(const std::string& data_dir, const std::string& tag, const std::string& po_file, std::ostream& out,
              std::ostream& err);
// lang/TAG.txt from a PO file (as export_po writes it, or a tool saved it).
int import_po(const std::string& data_dir, const std::string& tag, const std::string& po_file, std::ostream& out,
              std::ostream& err);

}  // namespace check
