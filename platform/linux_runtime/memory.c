/* The memory and string functions the compiler and the platform layer call,
 * and the environment. The checker moves a few hundred bytes with them, so
 * plain loops do; this file is built so the compiler cannot turn a loop back
 * into a call of the function it defines. */

#include <stddef.h>
#include <stdlib.h>
#include <string.h>

#include "platform/linux_runtime/system_call.h"

extern char** environ;

void* memcpy(void* restrict destination, const void* restrict source, size_t size) {
  unsigned char* to = destination;
  const unsigned char* from = source;
  for (size_t i = 0; i < size; ++i) to[i] = from[i];
  return destination;
}

void* memmove(void* destination, const void* source, size_t size) {
  unsigned char* to = destination;
  const unsigned char* from = source;
  if (to < from) {
    for (size_t i = 0; i < size; ++i) to[i] = from[i];
  } else {
    for (size_t i = size; i > 0; --i) to[i - 1] = from[i - 1];
  }
  return destination;
}

void* memset(void* destination, int value, size_t size) {
  unsigned char* to = destination;
  for (size_t i = 0; i < size; ++i) to[i] = (unsigned char)value;
  return destination;
}

int memcmp(const void* left, const void* right, size_t size) {
  const unsigned char* a = left;
  const unsigned char* b = right;
  for (size_t i = 0; i < size; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

size_t strlen(const char* text) {
  size_t length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

/* Clang calls bcmp where only whether memcmp's result is zero matters. */
extern __typeof(memcmp) bcmp __attribute__((alias("memcmp")));

char* strcpy(char* restrict destination, const char* restrict source) {
  size_t i = 0;
  do {
    destination[i] = source[i];
  } while (source[i++] != '\0');
  return destination;
}

int strcmp(const char* left, const char* right) {
  const unsigned char* a = (const unsigned char*)left;
  const unsigned char* b = (const unsigned char*)right;
  while (*a != '\0' && *a == *b) ++a, ++b;
  return *a < *b ? -1 : *a > *b ? 1 : 0;
}

char* getenv(const char* name) {
  if (environ == NULL) return NULL;
  const size_t length = strlen(name);
  for (char** entry = environ; *entry != NULL; ++entry) {
    if (memcmp(*entry, name, length) == 0 && (*entry)[length] == '=') return *entry + length + 1;
  }
  return NULL;
}

/* Reached only from code built with the stack protector, when a frame's
 * guard was overwritten: nothing of the process can be trusted any more. */
void __stack_chk_fail(void) { RealcheckAbort(); }
