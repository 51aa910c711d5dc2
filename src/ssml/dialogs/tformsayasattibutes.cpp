/*
 * Builds the say-as dialog: a kind combo box, plus a panel holding a format edit and a detail
 * combo box whose rows SayAsAttributes::rowsFor shows or hides for the chosen kind. read() gathers
 * the controls into a SayAsAttributes value. fillControls parses the tag's attributes through that
 * value and shows them. check lets the value accept itself and writes the resulting format back.
 * genattibute turns the value into tag text.
 */
#include "ssml/dialogs/tformsayasattibutes.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFormSayAsAttibutes::TFormSayAsAttibutes(QWidget *parent)
    : AttributeDialog(parent)
{
    setObjectName(QStringLiteral("TFormSayAsAttibutes"));
    setWindowTitle(QStringLiteral("say-as"));

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(SayAsAttributes::kinds());
    ComboBox1->setCurrentIndex(0);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    EditFormat = new QLineEdit(Panel1);
    EditFormat->setObjectName(QStringLiteral("EditFormat"));
    Label3 = new QLabel(QStringLiteral("detail"), Panel1);
    Label3->setObjectName(QStringLiteral("Label3"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(SayAsAttributes::details());
    // Index -1 leaves no detail chosen, so read() reports detailIndex -1 until the user picks one.
    ComboBox2->setCurrentIndex(-1);

    auto *panelLayout = new QFormLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addRow(new QLabel(QStringLiteral("format"), Panel1), EditFormat);
    panelLayout->addRow(Label3, ComboBox2);

    auto *top = new QFormLayout;
    top->addRow(new QLabel(QStringLiteral("interpret-as"), this), ComboBox1);

    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(Panel1);
    finishLayout(main);

    // Visibility is recomputed on every kind change; the direct call after it sets the first
    // state, because setCurrentIndex(0) ran before this connection existed.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { showRowsFor(ComboBox1->currentText()); });
    showRowsFor(ComboBox1->currentText());
}

SayAsAttributes TFormSayAsAttibutes::read() const
{
    SayAsAttributes v;
    v.kindIndex = ComboBox1->currentIndex();
    v.format = EditFormat->text();
    v.detailIndex = ComboBox2->currentIndex();
    return v;
}

void TFormSayAsAttibutes::showValues(const SayAsAttributes &values)
{
    ComboBox1->setCurrentIndex(values.kindIndex);
    EditFormat->setText(values.format);
    ComboBox2->setCurrentIndex(values.detailIndex);
    // Called directly because setCurrentIndex emits no change signal when the index stays the
    // same, and the rows must still match values.kind().
    showRowsFor(values.kind());
}

void TFormSayAsAttibutes::showRowsFor(const QString &kind)
{
    const SayAsAttributes::Rows rows = SayAsAttributes::rowsFor(kind);
    Panel1->setVisible(rows != SayAsAttributes::Rows::None);
    Label3->setVisible(rows == SayAsAttributes::Rows::FormatAndDetail);
    ComboBox2->setVisible(rows == SayAsAttributes::Rows::FormatAndDetail);
}

void TFormSayAsAttibutes::fillControls()
{
    // Starts from read(), so the value holds the controls' present state before fill applies
    // attibutes.
    SayAsAttributes v = read();
    v.fill(attibutes);
    showValues(v);
}

QString TFormSayAsAttibutes::check()
{
    SayAsAttributes v = read();
    const QString message = v.accept();
    // accept() may change the format; the edit shows whatever it leaves.
    EditFormat->setText(v.format);
    return message;
}

QString TFormSayAsAttibutes::genattibute()
{
    return read().tagContent();
}
