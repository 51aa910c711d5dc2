#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class AttributeDialog;
class QWidget;

// The Edit-attributes command without the editor: the dialog of an element,
// and the whole round from the grid's rows to the new tag content.

// The element's attribute dialog, not yet prepared; null for an element
// without one.
std::unique_ptr<AttributeDialog> createAttributeDialog(const QString &elementName, QWidget *parent = nullptr);

// Opens the element's dialog with the grid's rows ("name=value" each), shows
// it modally and, when the user confirms, returns the text that goes between
// "<" and ">" of the opening tag: the element name, its attributes and, when
// the tag closed itself (selfClosing), the final "/". Returns nothing when
// the element has no dialog or the user cancels.
std::optional<QString> editElementAttributes(const QString &elementName, const QStringList &gridRows, bool selfClosing,
                                             QWidget *parent = nullptr);
