// Application core: which page of the help book belongs to the element marked in the ladder grid.
#pragma once

#include <string>

class CRH5LADDERView;

// The help topic ("page#anchor") of an element text such as "T" or "MD"; empty when it has none.
std::string HelpTopicForElement(const std::string& strElement);

// The topic for the view's first marked cell, taken column by column and, within a column, row by
// row. Empty means the whole book: no mark, a comment row, a link column, or an element without a
// topic (an inverted contact's lower-case letter, a blank cell).
std::string HelpTopicForView(const CRH5LADDERView& view);
