#pragma once

#include <QString>

// The rules of the Edit-attributes command that need no window.

// True when the element has an attribute dialog: its name is one of the
// shared dialog elements, letter case ignored.
bool hasAttributeDialog(const QString &elementName);

// Whether an opening tag's text ("<" through ">") closes itself: the last
// character before the ">", spaces passed over, is "/".
bool isSelfClosingTag(const QString &openingTag);

// The text that replaces the tag content, from what a dialog built. A tag that
// closed itself keeps its "/" and one that did not gets none, whatever the
// dialog wrote, so the element's end stays where it was.
QString finishTagContent(const QString &dialogContent, bool selfClosing);
