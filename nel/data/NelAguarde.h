#pragma once
// A long step as the operator sees it: the busy cursor on and the record
// sets' bound controls quiet (no repaint per record), both restored in every
// outcome, exceptions included. Guards nest: the cursor goes off with the
// outermost one.
#include <functional>
#include <initializer_list>
#include <vector>

class TNelRecordSet;

// The busy cursor seam: the window installs the screen's cursor (nel/grid);
// without one (command line, engine tests) nothing shows.
void DefineCursorAguarde(std::function<void(bool ligado)> cursor);

class TNelAguarde {
 public:
  enum TCursor { ComCursor, SemCursor };

  explicit TNelAguarde(std::initializer_list<TNelRecordSet*> recordSets = {}, TCursor cursor = ComCursor);
  explicit TNelAguarde(TNelRecordSet& recordSet, TCursor cursor = ComCursor) : TNelAguarde({&recordSet}, cursor) {}
  ~TNelAguarde();
  TNelAguarde(const TNelAguarde&) = delete;
  TNelAguarde& operator=(const TNelAguarde&) = delete;

 private:
  std::vector<TNelRecordSet*> FRecordSets;
  bool FCursor;
};
