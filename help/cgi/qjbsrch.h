// The search CGI: a posted search form becomes a request to the full-text
// search engine, and the answer a page of ranked links. Internal to the
// program and its tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct FormPair {
  std::string name, value;
};

// Item kinds of the engine's streams.
constexpr unsigned kItemGroupOpen = 0xE2;
constexpr unsigned kItemGroupClose = 0xC5;
constexpr unsigned kItemValue = 0xC1;
constexpr size_t kItemHeader = 5;

// Item codes of requests and results.
enum ItemCode : unsigned {
  ItemSession = 10, ItemServer = 11, ItemScopeEntry = 50, ItemIndexName = 60, ItemRankValue = 536,
  ItemSearchLimit = 102, ItemRanked = 103, ItemScopeList = 105, ItemDocument = 106,
  ItemScopeKey = 107, ItemCodePage = 115, ItemLanguage = 116, ItemParenthesis = 120,
  ItemAnd = 130, ItemOr = 140, ItemNot = 151, ItemTerm = 200, ItemTermText = 211,
  ItemTermKind = 222, ItemMaskStar = 350, ItemMaskQuestion = 360, ItemFreeText = 380,
  ItemSort = 480, ItemSortField1 = 500, ItemSortField2 = 502
};

// Appends one item when data length + 5 bytes fit in the room; 1, or 0 when
// nothing was written.
int putStreamItem(unsigned code, unsigned kind, size_t length, const void* data, size_t* room,
                  unsigned char** position);
const char* engineMessage(int code);

// Reads the posted form from `in`; the index of the last pair, or -1 when the
// request is refused (a message may have been written to `out`).
int readPostForm(std::vector<FormPair>& pairs, FILE* in, FILE* out);
void decodeFormText(const std::string& text, std::vector<FormPair>& pairs);
int parseFreeText(std::string& text, std::string& include, std::string& exclude);

// The 12-byte index name field of the engine's storage look-up.
void indexNameField(const char* name, unsigned char field[12]);
// 0 with the index number and data directory; otherwise the data directory
// stays empty (messages are written to `out` as the failure asks).
int attachEngineStorage(const char* indexName, int* number, std::string& dataDirectory, FILE* out);

std::string indexMapPath(const char* directory);
FILE* openMapFile(const char* directory);
// Reads the map into a zeroed buffer of kMapBufferSize bytes (one left for NUL).
constexpr size_t kMapBufferSize = 16384;
void readMapFile(char* buffer, FILE* file);
// 0 and the record (from its opening quote to the end of its line), or 1.
int findMapRecord(const char* indexName, std::string& record, const char* mapText);
struct MapRecord {
  std::string indexName, location, third, fourth;
};
// 0, or 1 after writing the record's fault to `out`.
int parseMapRecord(const std::string& record, MapRecord& fields, FILE* out);

// 0 and the file with two NUL bytes added, for files of 8 bytes or more.
int readWholeFile(const std::string& path, std::vector<char>& buffer, FILE* out);
std::vector<std::string> findSpellingSuggestions(const std::vector<char>& reference, const char* word);

// Walks a result buffer item by item; an item whose length runs past the
// buffer (or is shorter than its header) ends the walk.
void walkResultItems(const unsigned char* buffer, size_t length,
                     const std::function<void(unsigned code, const unsigned char* data, size_t size)>& visit);

// The whole run: the page on `out`; exit status.
int runSearch(FILE* in, FILE* out);
