#pragma once
// The calls into the zip library and its callbacks, which reach the cZip that started the call.
#include <string>
#include <vector>

class cZip;

namespace modZip {

// The cZip a library call works for (null between calls).
extern cZip* Target;

int VBZip(cZip& zip, const std::vector<std::string>& names, int count);

int ZDLLPrnt(const char* text, unsigned long length);
int ZDLLServ(const char* text, unsigned long length);
int ZDLLPass(char* buffer, int size, const char* prompt, const char* name);
void ZDLLComm(char* comment);
void ZDLLProgress(double done);

}  // namespace modZip
