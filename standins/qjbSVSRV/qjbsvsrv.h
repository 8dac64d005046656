/* The search engine's shared-storage library as the search CGI uses it: attach
   to an engine instance, find an index's number by its 12-byte name field and
   the data directory of that number. An outside product; the stand-in beside
   this header reads the instance from a small file (see qjbsvsrv.cpp). */
#ifndef QJBSVSRV_H
#define QJBSVSRV_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct QjbSharedStorage {
  int indexTables;  /* 0 when the instance has no index tables */
  int highestIndex; /* the highest index number in use */
  void* tables;     /* the library's own */
} QjbSharedStorage;

/* 0 on success. The calling thread needs its per-thread area (qjbsvshr.h). */
int g_get_shared_storage(QjbSharedStorage** area, const char* instance);
/* The index number of a 12-byte name field, or a negative value. */
int g_search_index_number(const unsigned char* nameField, QjbSharedStorage* area);
/* Writes the data directory of an index number (at most 260 bytes with NUL). */
void g_give_data_path(int number, char* directory);

#ifdef __cplusplus
}
#endif

#endif
