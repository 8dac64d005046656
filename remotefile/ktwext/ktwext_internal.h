// Shared pieces of ktwext's parts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ktwext.h"

namespace ktwext {

// Result codes of the library routines.
inline constexpr uint16_t kOk = 0;
inline constexpr uint16_t kNotFound = 1;
inline constexpr uint16_t kError = 3;
inline constexpr uint16_t kFailure = 4;

// Message numbers used across parts.
inline constexpr uint16_t kMsgLogicError = 9;
inline constexpr uint16_t kMsgNoStorage = 10;
inline constexpr uint16_t kMsgSystemCall = 12;

// The message-table entry point of the ktwmsg module: copies the text of a
// message in a language (0: the table's own order) into `out`; its length, or 0
// when the table lacks it.
using MessageLookup = uint32_t (*)(uint32_t number, uint32_t language, char* out, uint32_t room);

// A folder (from the environment, may be empty) joined with a file name: no
// separator is added when the folder already ends in one.
std::string folderFile(const char* folder, const char* file);
// The environment folder for the user's files: KTWUSER, else the current folder.
std::string userFolder();

// Copies text into a fixed field, always terminated; false when it did not fit.
bool copyField(char* out, std::size_t room, const char* text);

// The blank-padded 17-byte form of a target name.
void padTargetName(const char* name, char out[KTW_TARGET_NAME_LENGTH]);

// Path checks shared by the path, shortcut and login parts.
bool isValidKTWPathName(const char* path, std::string* machine, uint16_t* error);

// A TSLE with its eye-catcher and pool, nothing else set, chained nowhere.
TSLE* newTsle();
// A copy of `length` bytes of text, terminated, from a pool.
char* newPoolString(uint32_t* poolId, const char* text, std::size_t length);
// Frees a map that no target's chain holds, with its pool.
void freeUnchainedFmle(FMLE* map);
// Frees a whole tree; stops with 3 at a block whose eye-catcher is wrong.
uint16_t freeTree(SACB* root);

}  // namespace ktwext

// The steps of InvokeDDC (messages as InvokeDDC describes them).
struct stat;
extern "C" {
uint16_t GetDclPln(const char* adlFile, unsigned char** declare, unsigned char** plan,
                   struct stat* declareStatus);
uint16_t InvokeFMTQDCL(const unsigned char* declare, uint32_t* recordLength);
uint16_t InvokeFMTXNAM(const unsigned char* declare, uint32_t keyCount,
                       const unsigned char* nameBlock, uint32_t* answer);
uint16_t QueryDclSpc(int view, const unsigned char* declare, FMLE* map, uint32_t* recordLength);
uint16_t InvokeCPB(unsigned char* const* declares, uint32_t declareCount,
                   unsigned char* const* userPlans, uint32_t userCount,
                   unsigned char* const* defaultPlans, uint32_t defaultCount, unsigned char** plan,
                   uint32_t* length);
void PrintParseErrMsg(const uint8_t* token, const char* adlFile, const char* listFile);
void PrintCPBErrMsg(const uint8_t* token, const uint8_t* area);
}
