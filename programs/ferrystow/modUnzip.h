#pragma once
// The calls into the unzip library and its callbacks, which reach the cUnzip that started the call.
#include <QStringList>

#include "platform/zip/UnzipLibrary.h"

class cUnzip;

namespace modUnzip {

// The cUnzip a library call works for (null between calls).
extern cUnzip* Target;

// One library call with the include names; an error inside it is raised again with the
// source "<program>.VBUnzip" after the target is cleared (the result is then -1).
int VBUnzip(cUnzip& unzip, const QStringList& includeNames, bool listOnly);

int UzDLLPrnt(const char* text, unsigned long length);
int UzDLLServ(const char* text, unsigned long length);
int UzDLLPass(char* buffer, int size, const char* prompt, const char* name);
int UzDLLRep(char* fileName, unsigned size);
void UzReceiveDLLMessage(const ziplib::EntryInfo& entry);
void UzDLLNotice(const ziplib::EntryNotice& notice);

}  // namespace modUnzip
