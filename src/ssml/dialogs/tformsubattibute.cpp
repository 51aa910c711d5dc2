/*
 * Builds the sub dialog around one alias line edit. fillControls copies the alias that
 * SubAttributes parses from attibutes into the edit, and genattibute turns the edited text back
 * into tag content through SubAttributes.
 */
#include "ssml/dialogs/tformsubattibute.h"

#include "ssml/dialogs/subattributes.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFormsubattibute::TFormsubattibute(QWidget *parent)
    : AttributeDialog(parent)
{
    setObjectName(QStringLiteral("TFormsubattibute"));
    setWindowTitle(QStringLiteral("sub attibutes"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Keeps the field wide enough to read a spelled-out alias.
    Edit1->setMinimumWidth(240);

    auto *form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("alias"), this), Edit1);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    finishLayout(main);
}

void TFormsubattibute::fillControls()
{
    SubAttributes v;
    v.fill(attibutes);
    Edit1->setText(v.alias);
}

QString TFormsubattibute::genattibute()
{
    SubAttributes v;
    v.alias = Edit1->text();
    return v.tagContent();
}
