/*
 * Dialog for the emphasis element: a single combo filled from EmphasisAttributes::levels, so the
 * combo's current index is the value's level index. fillControls parses the held attributes to set
 * that index. genattibute builds a fresh value from the index and returns its tag content.
 */
#include "ssml/dialogs/tformemphasisattibute.h"

#include "ssml/dialogs/emphasisattributes.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

TFormEmphasisattibute::TFormEmphasisattibute(QWidget *parent)
    : AttributeDialog(parent)
{
    setObjectName(QStringLiteral("TFormEmphasisattibute"));
    setWindowTitle(QStringLiteral("emphasis attibutes"));

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(EmphasisAttributes::levels());
    ComboBox1->setCurrentIndex(0);

    auto *form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("level"), this), ComboBox1);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    finishLayout(main);
}

void TFormEmphasisattibute::fillControls()
{
    EmphasisAttributes v;
    v.fill(attibutes);
    ComboBox1->setCurrentIndex(v.levelIndex);
}

QString TFormEmphasisattibute::genattibute()
{
    EmphasisAttributes v;
    v.levelIndex = ComboBox1->currentIndex();
    return v.tagContent();
}
