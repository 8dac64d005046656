// Host-variable binding: packed decimal parameters go to ODBC as text, packed
// and VARCHAR columns are received as text and copied back after each fetch.
#include <algorithm>
#include <cstring>
#include <new>

#include "sqldrv.h"

namespace odbcveh {

namespace {

// Stands between the caller's host variables and ODBC. A bind operation finds the slot for the
// request's number and, for a converted kind, swaps the request's buffer for text owned by the
// slot before it calls ODBC. Columns are copied back by FixupBindCol after a fetch, while packed
// parameters are converted at bind time. The slot arrays must be allocated first. ODBC keeps
// addresses inside the slots, so an array has to stay in place for as long as its bindings are
// used.
struct HostTypes {
  SQLSMALLINT cType;
  SQLSMALLINT sqlType;
};
// The position in the table is the host item type that GetCType and GetSqlType look up, so rows
// must not be reordered. Index 2 gives C type -15 and SQL type 5.
constexpr HostTypes kHostItemTypeTable[kHostItemTypes] = {
    {0, 0},     {1, 1},   {-15, 5}, {-16, 4}, {1, 3}, {-2, -2}, {1, 1},   {1, 1},
    {-15, 5},   {-16, 4}, {8, -5},  {1, 3},   {1, 3}, {1, 3},   {1, 3},   {1, 1},
    {-2, -2},   {1, 1},   {1, 1},   {8, 3},   {1, 1}, {1, 1}};

struct HostCode {
  int32_t code;
  int32_t sqlType;
};
// Codes must be even here, because MapHostType clears the lowest bit before it searches.
constexpr HostCode kHostVariableCodes[] = {
    {384, SQL_DATE},    {388, SQL_TIME},    {392, SQL_TIMESTAMP}, {448, SQL_VARCHAR},
    {452, SQL_CHAR},    {456, SQL_LONGVARCHAR}, {460, SQL_CHAR},  {464, SQL_CHAR},
    {468, SQL_CHAR},    {472, SQL_CHAR},    {480, SQL_FLOAT},     {484, SQL_DECIMAL},
    {496, SQL_INTEGER}, {500, SQL_SMALLINT}};

// The binding slot a request's number names, or null with the request's error.
BindSlot* slotOf(SqlRequest* r, bool column, const char* operation) {
  OdbcStatement* st = r->statement;
  if (st == nullptr) {
    runtimeError(r, -1, kReasonBadRequest, 0, operation, "no statement");
    return nullptr;
  }
  BindArray* array = column ? st->columns.get() : st->parameters.get();
  // The array is null before allocation and also after an allocation with count 0. Numbers start
  // at 1, so 0 is refused.
  if (array == nullptr || r->number < 1 || r->number > array->count) {
    runtimeError(r, -1, kReasonBadRequest, 0, operation,
                 column ? "column number out of range" : "parameter number out of range");
    return nullptr;
  }
  return &array->slots[r->number - 1];
}

// A packed field holds one digit per half byte plus a sign half byte. Precision 5 needs (5 + 2) /
// 2 = 3 bytes, and so does precision 4, whose first half byte is padding.
bool packedFits(SqlRequest* r, int precision, int scale, SQLLEN byteLength, const char* operation) {
  bool ok = precision >= 1 && scale >= 0 && scale <= precision &&
            precision <= (precision % 2 == 1 ? kPackedMaxOdd : kPackedMaxEven) &&
            byteLength >= (precision + 2) / 2;
  if (!ok) runtimeError(r, -1, kReasonBadRequest, 0, operation, "packed size not supported");
  return ok;
}

PackedArea* packedAreaOf(BindSlot* slot) {
  // An existing area is reused, so binding the column or parameter again keeps the address that
  // ODBC already holds.
  if (slot->packed == nullptr) slot->packed.reset(new (std::nothrow) PackedArea());
  return slot->packed.get();
}

// Receiving text buffer of a VARCHAR column; null when storage is short.
char* varcharSetup(SqlRequest* r, BindSlot* slot) {
  // The upper bound leaves room for the added terminator byte. The length in the request is then
  // replaced by the larger one, so a request passed in twice would grow twice.
  if (r->bufferLength < 0 || r->bufferLength >= INT32_MAX) return nullptr;
  uint32_t capacity = static_cast<uint32_t>(r->bufferLength) + 1;
  r->bufferLength = capacity;
  if (slot->text == nullptr || slot->textCapacity < capacity) {
    slot->text.reset(new (std::nothrow) char[capacity]);
    if (slot->text == nullptr) {
      slot->textCapacity = 0;
      return nullptr;
    }
  }
  // Records the size in use, which may be less than what was allocated. varcharFixup derives the
  // host variable's width from it.
  slot->textCapacity = capacity;
  slot->text[capacity - 1] = '\0';
  slot->callerData = r->data;
  slot->indicator = r->indicator;
  slot->lengthWordOut = r->lengthWord;
  r->data = slot->text.get();
  return slot->text.get();
}

bool packedSetup(SqlRequest* r, BindSlot* slot) {
  PackedArea* area = packedAreaOf(slot);
  if (area == nullptr) return false;
  area->precision = static_cast<int16_t>(r->precision);
  area->byteLength = static_cast<int16_t>(r->bufferLength);
  area->scale = r->scale;
  slot->indicator = r->indicator;
  slot->callerData = r->data;
  slot->lengthWordOut = nullptr;
  // Room for the digits, a sign, a decimal point and the terminator: "-493.07" with precision 5
  // takes 8 bytes.
  r->bufferLength = static_cast<SQLLEN>(r->precision) + 3;
  area->text[0] = '\0';
  r->data = area->text;
  return true;
}

void varcharFixup(BindSlot* slot) {
  auto* out = static_cast<char*>(slot->callerData);
  size_t n = slot->textCapacity - 1;
  // Filling with blanks first pads short values and also clears the variable for NULL. In a field
  // of 20, "name 7" is followed by 14 blanks.
  if (out != nullptr) std::memset(out, ' ', n);
  if (slot->lengthWord == SQL_NULL_DATA) {
    if (slot->indicator != nullptr) *slot->indicator = -1;
    return;
  }
  // ODBC reports the full length when it truncates, so the copy is limited to the field. A
  // negative length such as SQL_NO_TOTAL copies nothing.
  size_t placed = slot->lengthWord > 0 ? std::min(static_cast<size_t>(slot->lengthWord), n) : 0;
  if (out != nullptr) std::memcpy(out, slot->text.get(), placed);
  // The length word tells how many characters the host variable holds.
  if (slot->lengthWordOut != nullptr) *slot->lengthWordOut = static_cast<int16_t>(placed);
  if (slot->indicator != nullptr)
    *slot->indicator = slot->lengthWord < static_cast<SQLLEN>(n)
                           ? int16_t{0}
                           : static_cast<int16_t>(slot->lengthWord & 0xFFFF);
}

int32_t packedFixup(SqlRequest* r, BindSlot* slot) {
  PackedArea* area = slot->packed.get();
  auto* out = static_cast<unsigned char*>(slot->callerData);
  if (slot->lengthWord == SQL_NULL_DATA) {
    if (slot->indicator != nullptr) *slot->indicator = -1;
    if (out != nullptr && area->byteLength > 0) {
      std::memset(out, 0, static_cast<size_t>(area->byteLength));
      // NULL leaves a valid packed zero behind, for three bytes 00 00 0C.
      out[area->byteLength - 1] = 0x0C;
    }
    return 0;
  }
  if (slot->indicator != nullptr) *slot->indicator = static_cast<int16_t>(slot->lengthWord & 0xFFFF);
  // strToPack scans up to a null, so the text must end inside the area.
  area->text[sizeof area->text - 1] = '\0';
  return strToPack(r, slot, area->text);
}

}  // namespace

std::unique_ptr<BindArray> makeBindArray(int count) {
  try {
    // An exception from the allocation becomes a null result, which the callers report as lack of
    // memory.
    return std::make_unique<BindArray>(count);
  } catch (...) {
    return nullptr;
  }
}

// Turns decimal text into the packed form described by the slot's area and stores it at the
// caller's address. With no such address the text is still checked. Returns 0, -1 for a bad size
// or -5 for text that does not fit.
int32_t strToPack(SqlRequest* r, BindSlot* slot, const char* text) {
  PackedArea* area = slot->packed.get();
  auto* out = static_cast<unsigned char*>(slot->callerData);
  const int precision = area->precision, scale = area->scale;
  if (precision < 1 || scale < 0 || scale > precision ||
      precision > (precision % 2 == 1 ? kPackedMaxOdd : kPackedMaxEven)) {
    runtimeError(r, -1, kReasonBadRequest, 0, "Fetch", "packed size not supported");
    return -1;
  }
  // An even precision gets one extra leading zero, which makes the digit count odd. Precision 4
  // with scale 2 has 3 integer positions and 5 digits in all.
  const int integerPositions = (precision - scale) + ((precision + 1) % 2);
  char work[kPackedMaxOdd + 1];
  // Positions that the text does not fill stay zero, both leading places and missing decimals.
  std::memset(work, '0', sizeof work);
  auto fail = [&](char offending) {
    {
      TraceLine line;
      line << kBlanks11 << " >>> StrToPack() Could not convert " << "\"" << text << "\""
           << " to PACK format. Expected '.' and found '";
      line.put(offending) << "'.";
    }
    runtimeError(r, -5, kReasonPacked, kLocPacked, text);
    return -5;
  };

  const char* p = text;
  bool negative = false;
  if (*p == '+') ++p;
  else if (*p == '-') {
    negative = true;
    ++p;
  }
  const char* digits = p;
  int k = 0;
  while (p[k] >= '0' && p[k] <= '9') ++k;
  // Leading zeros may be dropped; any other digit beyond the field's integer
  // places would change the value, so it is refused.
  int drop = 0;
  // With precision 3 and scale 1 there are two integer places: "007.5" drops one zero and passes,
  // while "107.5" is refused because of its '1'.
  while (k - drop > precision - scale) {
    if (digits[drop] != '0') return fail(digits[drop]);
    ++drop;
  }
  // Aligns the integer digits to the right, next to the assumed decimal point.
  int at = integerPositions - (k - drop);
  for (int i = drop; i < k; ++i) work[at++] = digits[i];
  p = digits + k;
  at = integerPositions;
  if (*p == '.') {
    ++p;
    // Decimals beyond the scale are cut, not rounded: "1.239" with scale 2 becomes 1.23.
    for (int i = 0; i < scale && *p >= '0' && *p <= '9'; ++i, ++p) work[at + i] = *p;
  } else if (*p != '\0') {
    return fail(*p);
  }
  const int total = integerPositions + scale;
  const int bytes = (total + 1) / 2;
  for (int b = 0; b < bytes; ++b) {
    int hi = work[2 * b] - '0';
    // As the digit count is odd, the sign lands in the low half of the last byte.
    int lo = 2 * b + 1 < total ? work[2 * b + 1] - '0' : (negative ? 0x0D : 0x0C);
    if (out != nullptr) out[b] = static_cast<unsigned char>(hi << 4 | lo);
  }
  return 0;
}

bool packedToText(BindSlot* slot, const unsigned char* packed, int precision, int scale) {
  PackedArea* area = packedAreaOf(slot);
  if (area == nullptr) return false;
  const int n = (precision + 2) / 2;
  area->precision = static_cast<int16_t>(precision);
  area->byteLength = static_cast<int16_t>(n);
  area->scale = static_cast<int16_t>(scale);
  // Even positions are the high half of a byte and odd ones the low half. The last position, 2n -
  // 1, is the sign.
  auto nibble = [&](int i) { return i % 2 == 0 ? packed[i / 2] >> 4 : packed[i / 2] & 0x0F; };
  int sign = packed[n - 1] & 0x0F;
  char* t = area->text;
  *t++ = sign == 0x0C || sign == 0x0F ? '+' : '-';
  // An even precision skips the padding half byte. For 49 30 7D with precision 5 and scale 2, the
  // point goes in before position 3, which gives "-493.07".
  for (int i = precision % 2 == 1 ? 0 : 1; i <= 2 * n - 2; ++i) {
    if (scale > 0 && i == 2 * n - 1 - scale) *t++ = '.';
    *t++ = static_cast<char>('0' + nibble(i));
  }
  *t = '\0';
  // ODBC reads this as the length of the text. It replaces the parameter length that BindParameter
  // stored just before.
  slot->lengthWord = t - area->text;
  return true;
}

// Binds one parameter. A packed value is turned into text here, so a later change to the host
// variable has no effect until it is bound again. The caller supplies the C type that matches that
// text.
int32_t SqlDrv::BindParameter(SqlRequest* r) {
  BindSlot* slot = slotOf(r, false, "BindParameter");
  if (slot != nullptr) {
    slot->lengthWord = r->parameterLength;
    r->lengthIndicator = &slot->lengthWord;
    bool ready = true;
    if (r->conversionKind == kConvertPacked) {
      ready = packedFits(r, static_cast<int>(r->precision), r->scale, r->bufferLength,
                         "BindParameter") &&
              r->data != nullptr;
      if (ready && !packedToText(slot, static_cast<const unsigned char*>(r->data),
                                 static_cast<int>(r->precision), r->scale)) {
        runtimeError(r, -1, kReasonNoMemory, kLocParamArrayReplace);
        ready = false;
      }
      if (ready) {
        r->data = slot->packed->text;
        r->bufferLength = sizeof slot->packed->text;
      }
    }
    if (ready) {
      SQLRETURN rc = odbc().SQLBindParameter(
          r->statement->handle, r->number, r->parameterDirection, r->cType, r->sqlType,
          r->precision, r->scale, r->data, r->bufferLength, r->lengthIndicator);
      r->resultCode = rc;
      // Any code other than 0, SQL_SUCCESS_WITH_INFO included, is recorded together with the
      // statement handle.
      if (rc != 0) {
        r->errorKind = kErrorOdbc;
        r->statementHandle = r->statement->handle;
      }
    } else if (r->errorKind == 0) {
      runtimeError(r, -1, kReasonBadRequest, 0, "BindParameter", "no host variable");
    }
  }
  completeRequest(r);
  return r->resultCode;
}

int32_t SqlDrv::BindCol(SqlRequest* r) {
  BindSlot* slot = slotOf(r, true, "BindCol");
  if (slot != nullptr) {
    r->lengthIndicator = &slot->lengthWord;
    bool ready = true;
    if (r->conversionKind == kConvertVarchar) {
      ready = varcharSetup(r, slot) != nullptr;
    } else if (r->conversionKind == kConvertPacked) {
      ready = packedFits(r, static_cast<int>(r->precision), r->scale, r->bufferLength, "BindCol") &&
              packedSetup(r, slot);
    } else {
      // Removing both buffers turns the slot into a plain binding, which FixupBindCol passes over
      // because ODBC writes straight to the caller.
      slot->text.reset();
      slot->textCapacity = 0;
      slot->packed.reset();
    }
    if (ready) {
      SQLRETURN rc = odbc().SQLBindCol(r->statement->handle, r->number, r->cType, r->data,
                                       r->bufferLength, r->lengthIndicator);
      r->resultCode = rc;
      if (rc != 0) {
        r->errorKind = kErrorOdbc;
        r->statementHandle = r->statement->handle;
      }
    } else if (r->errorKind == 0) {
      runtimeError(r, 8, kReasonNoMemory, kLocColumnArrayReplace);
    }
  }
  completeRequest(r);
  return r->resultCode;
}

// ODBC holds the address of this length word once the parameter is bound, so a new length counts
// at the next execute without another bind.
BindSlot* SqlDrv::SetParamLength(SqlRequest* r) {
  BindSlot* slot = slotOf(r, false, "SetParamLength");
  if (slot != nullptr) slot->lengthWord = r->parameterLength;
  return slot;
}

// Does the buffer part of BindCol without the ODBC call. The changed data pointer and length are
// left in the request for the caller to bind with.
char* SqlDrv::SetupVarcharCol(SqlRequest* r) {
  BindSlot* slot = slotOf(r, true, "SetupVarcharCol");
  return slot != nullptr ? varcharSetup(r, slot) : nullptr;
}

BindSlot* SqlDrv::GetColumnSlot(SqlRequest* r) { return slotOf(r, true, "GetColumnSlot"); }

// Has to run after each fetch, since converted columns reach the host variables here. It stops at
// the first packed column that fails; columns before it are already copied and later ones are not.
int32_t SqlDrv::FixupBindCol(SqlRequest* r) {
  OdbcStatement* st = r->statement;
  if (st == nullptr || st->columns == nullptr) return 0;
  for (int i = 0; i < st->columns->count; ++i) {
    BindSlot* slot = &st->columns->slots[i];
    if (slot->text != nullptr) {
      varcharFixup(slot);
    } else if (slot->packed != nullptr) {
      int32_t rc = packedFixup(r, slot);
      if (rc != 0) return rc;
    }
  }
  return 0;
}

int32_t SqlDrv::GetCType(SqlRequest* r) {
  // The request's sqlType field serves as a table index here, not as an ODBC type.
  int index = r->sqlType;
  return index >= 0 && index < kHostItemTypes ? kHostItemTypeTable[index].cType : -1;
}

int32_t SqlDrv::GetSqlType(SqlRequest* r) {
  int index = r->sqlType;
  return index >= 0 && index < kHostItemTypes ? kHostItemTypeTable[index].sqlType : -1;
}

int32_t SqlDrv::MapHostType(SqlRequest* r) {
  // Codes come in pairs that differ in the lowest bit: 449 is looked up as 448 and gives
  // SQL_VARCHAR. An unknown code gives 0.
  int32_t code = r->sqlType & ~1;
  for (const HostCode& row : kHostVariableCodes)
    if (row.code == code) return row.sqlType;
  return 0;
}

int32_t SqlDrv::AllocParamBindings(SqlRequest* r) {
  if (r->statement == nullptr) {
    runtimeError(r, -1, kReasonBadRequest, 0, "AllocParamBindings", "no statement");
  } else {
    OdbcStatement* st = r->statement;
    st->parameterCount = r->parameterCount;
    r->resultCode = 0;
    if (r->parameterCount > 0) {
      // The old array and its slots are freed here, so earlier parameter bindings point to
      // released memory and must be made again before the next execute.
      st->parameters = makeBindArray(r->parameterCount);
      if (st->parameters == nullptr) runtimeError(r, 8, kReasonNoMemory, kLocParamArrayReplace);
    } else {
      st->parameters.reset();
    }
  }
  completeRequest(r);
  return r->resultCode;
}

int32_t SqlDrv::AllocColumnBindings(SqlRequest* r) {
  if (r->statement == nullptr) {
    runtimeError(r, -1, kReasonBadRequest, 0, "AllocColumnBindings", "no statement");
  } else {
    OdbcStatement* st = r->statement;
    st->columnCount = r->columnCount;
    r->resultCode = 0;
    if (r->columnCount > 0) {
      // As with parameters, the columns must be bound again before the next fetch, because ODBC
      // would otherwise write into freed slots.
      st->columns = makeBindArray(r->columnCount);
      if (st->columns == nullptr) runtimeError(r, 8, kReasonNoMemory, kLocColumnArrayReplace);
    } else {
      st->columns.reset();
    }
  }
  completeRequest(r);
  return r->resultCode;
}

}  // namespace odbcveh
