// The configuration tool's English texts as literals, kept apart from the one
// message table (help/data/rkqcfg_messages.def) that feeds both the built-in
// texts and the catalog, so that a slip in that table shows up here.
#pragma once

namespace rkqcfg_texts {

// Pairs a message number with its wording. The entries are constant and point at string literals,
// which last as long as the program, so a pointer taken from one may be kept and must not be freed
// or written to. A new message needs an entry here as well as in the message table: the tests
// compare in both directions, so text present on one side only makes them fail.
struct ExpectedText {
  // The number within set 4 of the catalog, and also the key passed to builtInMessage. It is not a
  // position in the array: 15 is followed directly by 18, so message 18 sits at index 15. Numbers
  // must be unique and at least 1, as the catalog test starts counting there. It stops at 200, so
  // a higher number would need the upper bounds of the loops in both table tests raised too.
  int number;
  // The exact text before any values are inserted, compared character by character, so blanks
  // before a line break and the lone blank that ends message 2 count. %1, %2 and %3 refer to
  // inserts by position, not by order of appearance: message 51 names %3 first, then %2 and %1.
  // Messages 22, 26, 41 and 50 have no final newline, so whatever is printed next continues on
  // their line, while 39 and 72 begin with one to leave such a line first.
  const char* text;
};

// Usage messages 1-13, then every other message of set 4.
inline constexpr ExpectedText kTexts[] = {
    {1,
     "Error in rkqcfg command\n"
     "\n"},
    {2,
     "   rkqcfg regen parameters\n"
     "       Regenerates help for a product. You must specify either the product \n"
     "       name or the readonly and writable directories.\n"
     "       All options other than /nonls can be specified by their first letter\n"
     "\n"
     "Required parameters: At least one of /wdir or /prod:\n"
     "     /wdir writeable-directory\n"
     "         Contains help zip files (other than zips found in /rdir if specified),\n"
     "         and will contain help system generated files.  If not specified, the\n"
     "         existing writable directory for the product help is used.\n"
     "     /prod product\n"
     "         The product name as known by the help system. A one-word identifier.\n"
     "Optional parameters:\n"
     "     /rdir readable-directory\n"
     "         A second zip file directory (or the parent if /nls is specified).\n"
     "         To remove an existing readable-directory entry, use \" /rdir none \".\n"
     "     /quiet\n"
     "         Prevents the display of messages (for use by install scripts)\n"
     "     /nls\n"
     "         Use locale subdirectories of the writeable and readonly directories.\n"
     "     /lang LANG\n"
     "         Restricts generation to the specified language (if /nls specified).\n"
     "     /nonls\n"
     "         Forces regeneration to look in the specified directories and not in\n"
     "         NLS-specific subdirectories. Use when /nls was supplied on install\n"
     "         and you want to regenerate from the parent.\n"
     " "},
    {3,
     "   rkqcfg remove /prod name [/quiet] [/i]\n"
     "       Removes the help system entries and generated files for the product.\n"
     "\n"
     "     /prod name\n"
     "         The product name as known by the help system. A one-word identifier.\n"
     "     /i\n"
     "         Specifies that component index files and directories should not be \n"
     "         removed from the writable directories.  By default these directories and \n"
     "         their contents are deleted. Ignored on YEB.\n"
     "     /quiet\n"
     "         Prevents the display of messages (for use by install scripts)\n"},
    {4,
     "   rkqcfg addprod /prod product \n"
     "       Creates a product entry in the help system configuration file.\n"
     "       Supported on YEB only.\n"
     "\n"
     "     /prod product\n"
     "       The product name as it will be known by the help system. One word.\n"
     "\n"
     "    Addprod assumes an NLS-enabled environment so no writable or readonly\n"
     "    paths need be specified. If they are specified they are ignored.\n"},
    {5,
     "   rkqcfg addlang /prod product /lang language /wdir dir1 [/rdir dir2] \n"
     "       Creates a language entry in the help system configuration file.\n"
     "       Supported on YEB only.\n"
     "\n"
     "     /prod product\n"
     "       The product previously added with addprod command.\n"
     "\n"
     "     /lang language\n"
     "       The language being installed (e.g. en_US)\n"
     "\n"
     "     /wdir writable-directory\n"
     "       A writable directory the help system will use to store files it \n"
     "       generates for the product help for this language. May also contain\n"
     "       the zip files for that language\n"
     "\n"
     "     /rdir readable-directory\n"
     "       A directory the help system will search for zip files to include \n"
     "       in the help for this language. If the same zip is found in both the\n"
     "       readonly and writable directories, the one in the writable directory\n"
     "       is used.\n"
     "\n"},
    {6,
     "   rkqcfg addcomp /prod PRD /lang LNG /comp CMP [/rdir readonlypath] \n"
     "       Adds a component to the specified language and product. Supported on YEB\n"
     "       only.  rkqcfg looks for CMP.zip in the writable or readonly path, makes\n"
     "       sure that it contains the required files for a component, and if so,\n"
     "       builds and merges the navigation and handles updates.\n"
     "\n"
     "     /prod product\n"
     "       The product previously added with addprod command.\n"
     "\n"
     "     /lang language\n"
     "       The language this component belongs to. Must already have been\n"
     "       added with addlang command.\n"
     "\n"
     "     /rdir readable-directory\n"
     "       The directory to search for the component zip file. If not specified, \n"
     "       the writable and readonly paths specified for the language are used.\n"
     "\n"},
    {7,
     "   rkqcfg list [options]\n"
     "       Lists help system entries for products, languages, components, or\n"
     "       combinations thereof.\n"
     "\n"
     "     /prod product\n"
     "         The product name as known by the help system. A one-word identifier.\n"
     "     /lang language\n"
     "         The language as known by the help system. Corresponds to a directory.\n"
     "     /comp component\n"
     "         The component name as known by the help system. A one-word identifier.\n"
     "     You can specify any combination of /prod, /lang, and /comp, including\n"
     "     none of them. If an option is not specified, all values for that option\n"
     "     (ie. all products, or all components, or all languages) are listed.\n"
     "     To limit the list to products or languages only, specify /lang NONE or\n"
     "     /comp NONE respectively.\n"},
    {8,
     "   rkqcfg hash [/prod] name\n"
     "       Returns and prints the help system hash value for name. For ensuring\n"
     "       hash value uniqueness among product and component names.\n"},
    {9,
     "   rkqcfg renindex oldname newname path\n"
     "       Renames the index specified by oldname to newname.  Scans all files\n"
     "       in the PATH directory for occurrences of OLDNAME and changes them to\n"
     "       NEWNAME.  If the path contains oldname, it gets renamed to contain\n"
     "       newname.\n"},
    {10,
     "   rkqcfg addsamp /r Sample-directory\n"
     "      Sets the root of the product samples directory to Sample-directory.\n"},
    {11,
     "Error in rkqcfg command\n"
     "\n"},
    {12,
     "rkqcfg - Change product or component configuration in the QBX Help System\n"
     "\n"
     "For details on specific commands, type rkqcfg help command-name.\n"
     "The supported commands are:\n"
     "\n"
     "install  - add or update a product's help information\n"
     "regen    - regenerate help information for an updated product\n"
     "remove   - remove help information for a product\n"
     "list     - list information for a product or all products\n"
     "hash     - return the hash value used for a given string\n"
     "renindex - renames the specified search index\n"
     "help     - show help on the specified command.\n"
     "\n"},
    {13, "rkqcfg - Change product or component configuration in the QBX Help System\n"},
    {14, "The option %1 was missing its required parameter.\n"},
    {15, "No locale-specific directories were found.\n"},
    {18, "The product you specified, %1, is not NLS-enabled. Do not specify the /lang value.\n"},
    {19, "The item you asked to list, %1, was not found.\n"},
    {20, "No index files could be found to rename in %1.\n"},
    {21, "Failed to find attachment site for %1 (%2).\n"},
    {22, "Updating %1"},
    {23, "Copying index %1 to writable directory\n"},
    {24, "Could not read markup for %1.\n"},
    {25, "Extracting index %1 to writable directory\n"},
    {26, "Importing navigation entries for component %1"},
    {27, "Index %1 in component %2 does not have valid prefix %3\n"},
    {28, "Index path %1 was not valid.\n"},
    {29, "Merging %1 to %2\n"},
    {30, "No <form> tag in search form %1\n"},
    {31, "Registering index %1\n"},
    {32, "Registering readonly index %1\n"},
    {33, "Removing component %1\n"},
    {34, "Removing generated files\n"},
    {35, "Removing language %1\n"},
    {36, "Unable to create or cd to %1\n"},
    {37, "Updating search form %1\n"},
    {38, "Warning - Search index %1 is not 8 characters long\n"},
    {39,
     "\n"
     "Imported %1 entries\n"},
    {40, "Tried to attach two nodes from same database!\n"},
    {41, "This was the only product in the configuration, so rkqelp.cfg has been removed."},
    {42, "The product %1 was removed from the configuration file.\n"},
    {43, "No products were found in the configuration file\n"},
    {45, "The hash value for such a product or component name would be %1.\n"},
    {47, "Unable to find component directory - rkqelp.cfg may be locked or missing.\n"},
    {48, "No entry for this product found in rkqelp.cfg - cannot regenerate.\n"},
    {49, "An entry already exists for this product in rkqelp.cfg - cannot overinstall.\n"},
    {50, "A language entry %2 already exists for product %1 in rkqelp.cfg."},
    {51, "A component entry %3 already exists for language %2 in product %1.\n"},
    {52, "No valid help files were found to install.\n"},
    {53, "Regeneration completed in %1 seconds\n"},
    {54, "Installation completed in %1 seconds\n"},
    {55, "The command %1 is not supported on this operating system\n"},
    {56, "A product entry was added to the help system for product %1.\n"},
    {57, "A language entry %2 was added for product %1.\n"},
    {58, "The language entry %2 was removed from product %1.\n"},
    {59, "The component %3 was added to the %2 language entry for %1.\n"},
    {60, "The component %3 was removed from the %2 language entry for %1.\n"},
    {61, "The specified product %1 is not known to the help system.\n"},
    {62, "The specified language %1 has not been added for this product.\n"},
    {63,
     "The component %1 was not in the specified directories, or else was\n"
     "missing control/nav.htm.\n"},
    {64, "The first component, %1, did not have a control/helpcfg.htm file.\n"},
    {65, "The helpcfg.htm file in component %1 does not have the required format.\n"},
    {66, "An error occurred while handling updates or search forms in component %1.\n"},
    {67, "The component %1 was not found in language %2, product %3.\n"},
    {68, "An error occurred while attempting to remove component %1.\n"},
    {69, "The language %1 cannot be removed because component %2 is associated with it.\n"},
    {70, "The product %1 cannot be removed because language %2 is associated with it.\n"},
    {71, "No valid entries found in the updates file for component %1.\n"},
    {72,
     "\n"
     "More closing than opening list tags, abandoning %1\n"},
    {73,
     "The program failed while trying to access rkqelp.cfg \n"
     "(/etc/rkqelp.cfg on YEB).\n"},
    {74, "Product %1 was updated with samples directory %2\n"},
    {75,
     "The name %1 cannot name a help file or folder: it holds a path separator, \"..\", a drive letter or a "
     "control character.\n"},
    {76, "The name %1 cannot name a help file or folder: it is \".\", blank, ends in a blank or is longer than %2 "
         "bytes.\n"},
};

// Numbers that the tool never uses.
inline constexpr int kUnused[] = {16, 17, 44, 46};

// Looks a text up by number and gives the stored pointer, not a copy. The placeholders are still
// in it, so a test that expects inserted values has to spell out the finished sentence: for
// message 36 with "d" that is "Unable to create or cd to d". Being inline, the function can be
// defined in this header and included by several source files without clashing at link time.
inline const char* expected(int number) {
  // A plain scan is enough for a table of this size and does not depend on the order of the
  // entries. The first match wins, so a second entry with the same number would never be returned
  // here. The built-in table test would still notice one with different wording, because it walks
  // the entries directly and compares each with the single built-in text for that number.
  for (const ExpectedText& t : kTexts)
    if (t.number == number) return t.text;
  // Null means that the number has no message, as for 0, 16 or 77, and is an expected answer
  // rather than a failure. The callers handle it in their own ways: msg() records a test failure
  // and goes on with an empty string, the catalog test expects its "(absent)" marker, and the
  // range check requires builtInMessage to be null for the same number. An empty string here
  // instead would count as a message that exists.
  return nullptr;
}

}  // namespace rkqcfg_texts
