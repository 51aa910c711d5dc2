/*
 * Builds the program's main window in code, in this order: actions first, then the menus and tool
 * bars that reuse them, the central editor with its text/SSML tab bar, the side pages for element
 * attributes and sound creation, and the status bar. The constructor only builds and wires
 * widgets. It does not call FormCreate, which loads settings, creates the parser, element helper
 * and favourite voice, and runs start-up steps that report errors without stopping. A 100 ms timer
 * calls updateActions so command states follow the editor. Push buttons mirror actions through
 * bindButton, and an event filter on the editor and two panels handles Ctrl+S and centring.
 */
#include "app/tform1.h"

#include "app/appicons.h"
#include "app/application.h"
#include "app/appsettings.h"
#include "app/platform.h"
#include "app/unitcommon.h"
#include "data/tclasssqllite.h"
#include "editor/scintillasetup.h"
#include "ssml/classpasexml.h"
#include "ssml/classssmleleement.h"
#include "ssml/keyvaluegrid.h"
#include "voices/tvoicefavorite.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// This is the window caption prefix; setformcaption appends a dash and the file name.
const QString appTitle = QStringLiteral("Tolmere Voxtrellis");

// A push button that follows an action: caption, enabled and visible state.
void bindButton(QPushButton *button, QAction *action)
{
    // All four properties are copied together, so one changed signal brings the button fully up to
    // date.
    auto sync = [button, action] {
        button->setText(action->text());
        button->setEnabled(action->isEnabled());
        button->setVisible(action->isVisible());
        button->setToolTip(action->toolTip());
    };
    sync();
    // The button is the context object, so this connection ends when the button is destroyed.
    QObject::connect(action, &QAction::changed, button, sync);
    // Clicking triggers the action, so the button, the menu entry and the tool-bar entry for the
    // same action all run one handler.
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent)
{
    // Object names are set here and on most parts below, so findChild can locate them by name.
    setObjectName(QStringLiteral("TForm1"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);
    // The designed size; the window opens maximised and comes back to this
    // size, centred, when restored.
    resize(1110, 526);
    // Moves the window's own centre onto the centre of the available screen area. With a 1920x1040
    // area at the origin, the top-left becomes (405, 257).
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());

    // The order matters. Menus and tool bars add the actions createActions made, the central area
    // binds buttons to those actions, and connectCommands needs widgets made by createCentralArea,
    // such as ComboBoxfrivatevoicelist, Button5 and SpeedButton1.
    createActions();
    createMenus();
    createToolBars();
    createCentralArea();
    createStatusBar();
    connectCommands();

    // Command states are polled rather than signalled: every 100 ms, updateActions re-reads the
    // undo, redo, paste and selection state from the editor.
    m_actionUpdate = new QTimer(this);
    m_actionUpdate->setInterval(100);
    connect(m_actionUpdate, &QTimer::timeout, this, &TForm1::updateActions);
    m_actionUpdate->start();
}

TForm1::~TForm1()
{
    // FormDestroy guards itself with m_destroyed, so if it already ran, this call does nothing.
    FormDestroy();
}

QAction *TForm1::makeAction(const char *name, const QString &caption, const QString &hint)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    // An empty hint falls back to the caption, so every action has a tooltip unless it is cleared
    // later, as the say-as kinds are.
    action->setToolTip(hint.isEmpty() ? caption : hint);
    return action;
}

void TForm1::createActions()
{
    QStyle *s = style();
    actFileNew = makeAction("actFileNew", QStringLiteral("New"), QStringLiteral("New file"));
    actFileNew->setIcon(s->standardIcon(QStyle::SP_FileIcon));
    actFileOpen = makeAction("actFileOpen", QStringLiteral("Open"), QStringLiteral("Open file"));
    actFileOpen->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    actFilesave = makeAction("actFilesave", QStringLiteral("Save"), QStringLiteral("Save"));
    actFilesave->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    actFilesaveas = makeAction("actFilesaveas", QStringLiteral("Save as"), QStringLiteral("Save as"));
    actFilesaveas->setIcon(labelIcon(QStringLiteral("as"), QColor(60, 110, 180)));
    connect(actFileNew, &QAction::triggered, this, &TForm1::actFileNewExecute);
    connect(actFileOpen, &QAction::triggered, this, &TForm1::actFileOpenExecute);
    connect(actFilesave, &QAction::triggered, this, &TForm1::actFilesaveExecute);
    connect(actFilesaveas, &QAction::triggered, this, &TForm1::actFilesaveasExecute);

    actUndo = makeAction("actUndo", QStringLiteral("Undo"), QStringLiteral("Undo"));
    actUndo->setIcon(s->standardIcon(QStyle::SP_ArrowBack));
    // The edit actions after Undo get no icon and no separate hint, so their tooltip is the
    // caption.
    actRedo = makeAction("actRedo", QStringLiteral("Redo"));
    ActCut = makeAction("ActCut", QStringLiteral("Cut"));
    ActCopy = makeAction("ActCopy", QStringLiteral("Copy"));
    ActPaste = makeAction("ActPaste", QStringLiteral("Paste"));
    Actdelete = makeAction("Actdelete", QStringLiteral("Delete"));
    Actselectall = makeAction("Actselectall", QStringLiteral("Select All"));
    connect(actUndo, &QAction::triggered, this, &TForm1::actUndoExecute);
    connect(actRedo, &QAction::triggered, this, &TForm1::actRedoExecute);
    connect(ActCut, &QAction::triggered, this, &TForm1::ActCutExecute);
    connect(ActCopy, &QAction::triggered, this, &TForm1::ActCopyExecute);
    connect(ActPaste, &QAction::triggered, this, &TForm1::ActPasteExecute);
    connect(Actdelete, &QAction::triggered, this, &TForm1::ActdeleteExecute);
    connect(Actselectall, &QAction::triggered, this, &TForm1::ActselectallExecute);

    actZoomin = makeAction("actZoomin", QStringLiteral("Zoom in"), QStringLiteral("Zoom in"));
    actZoomin->setIcon(labelIcon(QStringLiteral("+"), QColor(70, 140, 70)));
    actZoomout = makeAction("actZoomout", QStringLiteral("Zoom out"), QStringLiteral("Zoom out"));
    actZoomout->setIcon(labelIcon(QStringLiteral("-"), QColor(70, 140, 70)));
    actRestoredefaultzoom = makeAction("actRestoredefaultzoom", QStringLiteral("Restore default zoom"),
                                       QStringLiteral("Restore default zoom"));
    connect(actZoomin, &QAction::triggered, this, &TForm1::actZoominExecute);
    connect(actZoomout, &QAction::triggered, this, &TForm1::actZoomoutExecute);
    connect(actRestoredefaultzoom, &QAction::triggered, this, &TForm1::actRestoredefaultzoomExecute);

    const QColor ssmlTint(150, 90, 160);
    actCheckbasicsyntax = makeAction("actCheckbasicsyntax", QStringLiteral("Check SSML basic syntax"),
                                     QStringLiteral("Check basic syntax"));
    actCheckbasicsyntax->setIcon(labelIcon(QStringLiteral("\u2713"), QColor(60, 130, 60)));
    ActBeautifySSML = makeAction("ActBeautifySSML", QStringLiteral("Beautify SSML"), QStringLiteral("Beautify SSML"));
    ActBeautifySSML->setIcon(labelIcon(QStringLiteral("{ }"), ssmlTint));
    actMinifySSML = makeAction("actMinifySSML", QStringLiteral("Minify SSML"), QStringLiteral("Minify SSML"));
    actMinifySSML->setIcon(labelIcon(QStringLiteral("}{"), ssmlTint));

    // The element commands show their caption as hint; the say-as kinds have none.
    auto element = [this, ssmlTint](QAction *&slot, const char *name, const QString &caption, const QString &label) {
        // slot is a reference to the member pointer, so the new action is stored straight into
        // that member.
        slot = makeAction(name, caption, caption);
        slot->setIcon(labelIcon(label, ssmlTint));
    };
    element(actspeak, "actspeak", QStringLiteral("speak"), QStringLiteral("sp"));
    element(actsayas, "actsayas", QStringLiteral("say-as"), QStringLiteral("say"));
    element(actsayasdate, "actsayasdate", QStringLiteral("say-as date"), QStringLiteral("dt"));
    element(actsayastime, "actsayastime", QStringLiteral("say-as time"), QStringLiteral("tm"));
    element(actbreak, "actbreak", QStringLiteral("break"), QStringLiteral("br"));
    element(actemphasis, "actemphasis", QStringLiteral("emphasis"), QStringLiteral("em"));
    element(actprosody, "actprosody", QStringLiteral("prosody"), QStringLiteral("pr"));
    element(acts, "acts", QStringLiteral("s"), QStringLiteral("s"));
    element(actp, "actp", QStringLiteral("p"), QStringLiteral("p"));
    element(actaudio, "actaudio", QStringLiteral("audio"), QStringLiteral("au"));
    element(actsub, "actsub", QStringLiteral("sub"), QStringLiteral("sub"));
    element(actpar, "actpar", QStringLiteral("par"), QStringLiteral("par"));
    element(actseq, "actseq", QStringLiteral("seq"), QStringLiteral("seq"));
    element(actmedia, "actmedia", QStringLiteral("media"), QStringLiteral("md"));
    // The say-as kinds follow the same pattern, but their tooltip is cleared and they get no icon.
    // They appear only in the Sayas1 submenu.
    auto kind = [this](QAction *&slot, const char *name, const QString &caption) {
        slot = makeAction(name, caption);
        slot->setToolTip(QString());
    };
    kind(Actcardinal, "Actcardinal", QStringLiteral("cardinal"));
    kind(Actordinal, "Actordinal", QStringLiteral("ordinal"));
    kind(Actcharacters, "Actcharacters", QStringLiteral("characters"));
    kind(Actfraction, "Actfraction", QStringLiteral("fraction"));
    kind(Actexpletive, "Actexpletive", QStringLiteral("expletive"));
    kind(Actunit, "Actunit", QStringLiteral("unit"));
    kind(Actverbatim, "Actverbatim", QStringLiteral("verbatim"));
    kind(Actdate, "Actdate", QStringLiteral("date"));
    kind(Acttime, "Acttime", QStringLiteral("time"));
    kind(Acttelephone, "Acttelephone", QStringLiteral("telephone"));

    actFormFavoritevoice = makeAction("actFormFavoritevoice", QStringLiteral("Favorite voices"),
                                      QStringLiteral("Favorite voices"));
    actFormFavoritevoice->setIcon(labelIcon(QStringLiteral("\u2665"), QColor(200, 80, 80)));

    // None of the remaining actions gets an icon. Sign-in, Edit attributes and the three sound
    // commands also appear as push buttons through bindButton.
    actLogin = makeAction("actLogin", QStringLiteral("Sign in"));
    actLogout = makeAction("actLogout", QStringLiteral("Sign out"));

    acthelponline = makeAction("acthelponline", QStringLiteral("Help online"));
    // Help online is the only action in this last group wired here; connectCommands connects the
    // others.
    connect(acthelponline, &QAction::triggered, this, &TForm1::acthelponlineExecute);
    actupdate = makeAction("actupdate", QStringLiteral("Update"));
    Actabout = makeAction("Actabout", QStringLiteral("About"));

    actCreatesound = makeAction("actCreatesound", QStringLiteral("Create sound"));
    actSayit = makeAction("actSayit", QStringLiteral("Say it"));
    actlocatefile = makeAction("actlocatefile", QStringLiteral("Locate sound file"));
    ActEditproperties = makeAction("ActEditproperties", QStringLiteral("Edit attributes"));
}

void TForm1::createMenus()
{
    // menuBar() creates the bar on its first call, and the window owns it.
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // The bar creates and owns each menu, and slot receives the member pointer.
    auto menu = [this](QMenu *&slot, const char *name, const QString &title) {
        slot = MainMenu1->addMenu(title);
        slot->setObjectName(QLatin1String(name));
    };
    menu(File1, "File1", QStringLiteral("File"));
    File1->addActions({actFileNew, actFileOpen, actFilesave, actFilesaveas});
    // Exit is a plain menu item, not one of the actions above. It goes through close(), and
    // therefore closeEvent, so FormCloseQuery can still refuse.
    Exit1 = File1->addAction(QStringLiteral("Exit"));
    Exit1->setObjectName(QStringLiteral("Exit1"));
    connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);

    menu(View1, "View1", QStringLiteral("View"));
    View1->addActions({actZoomin, actZoomout, actRestoredefaultzoom});

    menu(Edit1, "Edit1", QStringLiteral("Edit"));
    Edit1->addActions({actUndo, actRedo, ActCut, ActCopy, ActPaste, Actdelete, Actselectall});
    N1 = Edit1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Edit1->addActions({ActBeautifySSML, actMinifySSML, actCheckbasicsyntax});

    menu(SSMLelements1, "SSMLelements1", QStringLiteral("SSML elements"));
    SSMLelements1->addAction(actspeak);
    // Sayas1 is parented to the window, not to a menu, because it hangs off the say-as action
    // wherever that action appears, both in this menu and in ToolBar1.
    Sayas1 = new QMenu(this);
    Sayas1->setObjectName(QStringLiteral("PopupMenusayas"));
    Sayas1->addActions({Actcardinal, Actordinal, Actcharacters, Actfraction, Actexpletive, Actunit, Actverbatim,
                        Actdate, Acttime, Acttelephone});
    actsayas->setMenu(Sayas1);
    SSMLelements1->addAction(actsayas);
    // No entry for par here; seq stands once, after sub.
    SSMLelements1->addActions(
        {actsayasdate, actsayastime, actbreak, actemphasis, actprosody, acts, actp, actaudio, actsub, actseq, actmedia});

    menu(Account1, "Account1", QStringLiteral("Account"));
    Account1->addActions({actLogin, actLogout});

    menu(Help1, "Help1", QStringLiteral("Help"));
    Help1->addActions({acthelponline, actupdate, Actabout});
}

void TForm1::createToolBars()
{
    // The bars are not added with addToolBar. createCentralArea lays them into its own strip,
    // which is why this must run before it.
    auto bar = [this](QToolBar *&slot, const char *name) {
        slot = new QToolBar(this);
        slot->setObjectName(QLatin1String(name));
        slot->setIconSize(QSize(24, 24));
        slot->setMovable(false);
        slot->setFloatable(false);
    };
    bar(ToolBar1, "ToolBar1");
    ToolBar1->addActions({actFileNew, actFileOpen, actFilesave, actFilesaveas});
    ToolBar1->addSeparator();
    ToolBar1->addActions({actZoomin, actZoomout});
    ToolBar1->addSeparator();
    ToolBar1->addActions({actCheckbasicsyntax, ActBeautifySSML, actMinifySSML, actUndo});
    ToolBar1->addSeparator();
    ToolBar1->addAction(actspeak);
    ToolBar1->addAction(actsayas);
    // MenuButtonPopup keeps a click on the button for the say-as action itself and puts Sayas1
    // behind the arrow. The button exists only after addAction, so this must follow it.
    if (auto *button = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(actsayas)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    // The tool bar also lists par, which the SSML elements menu leaves out.
    ToolBar1->addActions({actsayasdate, actsayastime, actbreak, actemphasis, actprosody, acts, actp, actaudio, actsub,
                          actpar, actseq, actmedia});
    ToolButton32 = ToolBar1->addSeparator();
    ToolButton32->setObjectName(QStringLiteral("ToolButton32"));
    ToolBar1->addAction(actFormFavoritevoice);

    bar(ToolBar2, "ToolBar2");
    // Text-only style shows Sign out and Sign in as captions, since their actions carry no icons.
    ToolBar2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar2->addActions({actLogout, actLogin});
}

void TForm1::createCentralArea()
{
    auto *central = new QWidget(this);
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The tool-bar strip: ToolBar1 on the left, ToolBar2 on the right.
    auto *strip = new QWidget(central);
    strip->setObjectName(QStringLiteral("Panel1"));
    // The strip has a fixed height of 41 pixels, so only the splitter below it grows vertically.
    strip->setFixedHeight(41);
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(2, 2, 2, 2);
    // With stretch 1, ToolBar1 takes all spare width, which pushes ToolBar2 to the right edge.
    stripLayout->addWidget(ToolBar1, 1);
    stripLayout->addWidget(ToolBar2, 0);
    outer->addWidget(strip);

    Splitter1 = new QSplitter(Qt::Horizontal, central);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));

    auto *editArea = new QWidget(Splitter1);
    editArea->setObjectName(QStringLiteral("Panel2"));
    auto *editLayout = new QVBoxLayout(editArea);
    editLayout->setContentsMargins(0, 0, 0, 0);
    editLayout->setSpacing(0);
    // This is a bare tab bar, not a tab widget: both tabs share the one editor, and
    // TabControl1Change decides what switching means.
    TabControl1 = new QTabBar(editArea);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    TabControl1->setDocumentMode(true);
    TabControl1->setExpanding(false);
    TabControl1->setDrawBase(false);
    TabControl1->addTab(QStringLiteral("TEXT Mode"));
    TabControl1->addTab(QStringLiteral("SSML Mode"));
    connect(TabControl1, &QTabBar::currentChanged, this, &TForm1::TabControl1Change);
    editLayout->addWidget(TabControl1);
    Scintilla = new QsciScintilla(editArea);
    Scintilla->setObjectName(QStringLiteral("Scintilla"));
    // The filter lets eventFilter see the editor's key presses before the editor handles them.
    Scintilla->installEventFilter(this);
    connect(Scintilla, &QsciScintillaBase::SCEN_CHANGE, this, &TForm1::ScintillaChange);
    connect(Scintilla, &QsciScintillaBase::SCN_UPDATEUI, this, &TForm1::ScintillaUpdateUI);
    connect(Scintilla, &QsciScintillaBase::SCN_MARGINCLICK, this, &TForm1::ScintillaMarginClick);
    editLayout->addWidget(Scintilla, 1);

    PageControl1 = new QTabWidget(Splitter1);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = createElementPage();
    TabSheet2 = createSoundPage();
    PageControl1->addTab(TabSheet1, QStringLiteral("SSML Element attributes"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Create voice sound file"));
    // The sound page is the one shown at start.
    PageControl1->setCurrentIndex(1);

    Splitter1->addWidget(editArea);
    Splitter1->addWidget(PageControl1);
    // Only the editor side takes extra width when the window grows. The pages start at 811 and 299
    // pixels, which add up to the designed width of 1110.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter1->setSizes({811, 299});
    outer->addWidget(Splitter1, 1);
    setCentralWidget(central);

    // A busy notice that is a child of the window, outside any layout, and hidden until needed.
    // FormResize keeps it centred and on top.
    Panel14 = new QLabel(QStringLiteral("Working..., please wait a moment"), this);
    Panel14->setObjectName(QStringLiteral("Panel14"));
    Panel14->setAlignment(Qt::AlignCenter);
    Panel14->setFrameShape(QFrame::Panel);
    Panel14->setFrameShadow(QFrame::Raised);
    Panel14->setAutoFillBackground(true);
    Panel14->resize(320, 60);
    Panel14->hide();
}

QWidget *TForm1::createElementPage()
{
    // The page is created without a parent; addTab in createCentralArea gives it one.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);

    Panel6 = new QLabel(page);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Panel6->setFixedHeight(41);
    Panel6->setAlignment(Qt::AlignCenter);
    Panel6->setFrameShape(QFrame::StyledPanel);
    QFont nameFont(QStringLiteral("Tahoma"));
    nameFont.setPixelSize(18);
    Panel6->setFont(nameFont);
    layout->addWidget(Panel6);

    ValueListEditor1 = createValueListEditor1(page);
    layout->addWidget(ValueListEditor1, 1);

    ButtonEditproperties = new QPushButton(page);
    ButtonEditproperties->setObjectName(QStringLiteral("ButtonEditproperties"));
    bindButton(ButtonEditproperties, ActEditproperties);
    layout->addWidget(ButtonEditproperties, 0, Qt::AlignHCenter);

    auto *header = new QWidget(page);
    header->setObjectName(QStringLiteral("Panel8"));
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 4, 0, 0);
    auto *caption = new QLabel(QStringLiteral("SSML element attributes description"), header);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    headerLayout->addWidget(caption, 1);
    SpeedButton2 = new QToolButton(header);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setToolTip(QStringLiteral("open in new window"));
    SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton));
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    headerLayout->addWidget(SpeedButton2);
    layout->addWidget(header);

    WebBrowser1 = new QTextBrowser(page);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    // The browser does not follow links itself; a click only emits its signals.
    WebBrowser1->setOpenLinks(false);
    layout->addWidget(WebBrowser1, 1);
    return page;
}

QWidget *TForm1::createSoundPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);

    // Output file group, centred in its strip by Panel12Resize.
    Panel12 = new QWidget(page);
    Panel12->setObjectName(QStringLiteral("Panel12"));
    Panel12->setFixedHeight(130);
    // The filter routes this panel's resize events to Panel12Resize.
    Panel12->installEventFilter(this);
    // Panel7 sits inside Panel12 without a layout, so its position must be recomputed on every
    // resize.
    Panel7 = new QWidget(Panel12);
    Panel7->setObjectName(QStringLiteral("Panel7"));
    auto *group = new QVBoxLayout(Panel7);
    group->setContentsMargins(0, 4, 0, 4);
    Label1 = new QLabel(QStringLiteral("Output speech sound file name"), Panel7);
    Label1->setObjectName(QStringLiteral("Label1"));
    group->addWidget(Label1);
    auto *fileRow = new QHBoxLayout;
    EditSoundFile = new QLineEdit(Panel7);
    EditSoundFile->setObjectName(QStringLiteral("EditSoundFile"));
    // The field is read-only, so the user cannot type a name; only code sets it.
    EditSoundFile->setReadOnly(true);
    fileRow->addWidget(EditSoundFile, 1);
    SpeedButton1 = new QToolButton(Panel7);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    fileRow->addWidget(SpeedButton1);
    group->addLayout(fileRow);
    auto *buttons = new QHBoxLayout;
    auto button = [this](QPushButton *&slot, const char *name, QAction *action) {
        slot = new QPushButton(Panel7);
        slot->setObjectName(QLatin1String(name));
        bindButton(slot, action);
    };
    button(Button1, "Button1", actCreatesound);
    button(Button2, "Button2", actSayit);
    button(Button3, "Button3", actlocatefile);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    group->addLayout(buttons);
    // A fixed width of 285 plus adjustSize gives Panel7 a definite size before it is first
    // centred.
    Panel7->setFixedWidth(285);
    Panel7->adjustSize();
    layout->addWidget(Panel12);

    auto *voiceCaption = new QLabel(QStringLiteral("Favorite voice"), page);
    voiceCaption->setObjectName(QStringLiteral("Label2"));
    QFont bold = voiceCaption->font();
    bold.setBold(true);
    voiceCaption->setFont(bold);
    layout->addWidget(voiceCaption);
    ComboBoxfrivatevoicelist = new QComboBox(page);
    ComboBoxfrivatevoicelist->setObjectName(QStringLiteral("ComboBoxfrivatevoicelist"));
    ComboBoxfrivatevoicelist->setEditable(false);
    layout->addWidget(ComboBoxfrivatevoicelist);
    ValueListEditorVoiceSetup = new KeyValueGrid(QStringLiteral("Key"), QStringLiteral("Value"), page);
    ValueListEditorVoiceSetup->setObjectName(QStringLiteral("ValueListEditorVoiceSetup"));
    layout->addWidget(ValueListEditorVoiceSetup, 1);

    Panel10 = new QWidget(page);
    Panel10->setObjectName(QStringLiteral("Panel10"));
    Panel10->setFixedHeight(36);
    // Resize events of this panel reach Panel10Resize, which centres Button5 by hand at its fixed
    // y of 4.
    Panel10->installEventFilter(this);
    // Button5 is not bound to an action; connectCommands wires its clicked signal directly.
    Button5 = new QPushButton(QStringLiteral("Edit voice"), Panel10);
    Button5->setObjectName(QStringLiteral("Button5"));
    Button5->adjustSize();
    Button5->move(0, 4);
    layout->addWidget(Panel10);

    auto *account = new QWidget(page);
    account->setObjectName(QStringLiteral("Panel11"));
    auto *accountLayout = new QVBoxLayout(account);
    accountLayout->setContentsMargins(0, 4, 0, 4);
    Labelemailaccount = new QLabel(account);
    Labelemailaccount->setObjectName(QStringLiteral("Labelemailaccount"));
    Labelemailaccount->setWordWrap(true);
    accountLayout->addWidget(Labelemailaccount);
    BitBtn1 = new QPushButton(account);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // BitBtn1 mirrors actLogin's caption, enabled state and visibility; the font and style sheet
    // only colour it.
    bindButton(BitBtn1, actLogin);
    QFont red = BitBtn1->font();
    red.setBold(true);
    BitBtn1->setFont(red);
    BitBtn1->setStyleSheet(QStringLiteral("color: red;"));
    accountLayout->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    layout->addWidget(account);
    return page;
}

void TForm1::createStatusBar()
{
    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(true);
    // These are the fixed widths of the four status panels, left to right.
    const int widths[4] = {200, 500, 20, 200};
    for (int i = 0; i < 4; ++i) {
        auto *panel = new QLabel(StatusBar1);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        panel->setFixedWidth(widths[i]);
        panel->setFrameShape(QFrame::StyledPanel);
        StatusPanels[i] = panel;
        StatusBar1->addWidget(panel);
    }
    // The fourth panel shows the program name and version, aligned right.
    StatusPanels[3]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StatusPanels[3]->setText(QStringLiteral("Tolmere Voxtrellis ") + QCoreApplication::applicationVersion());
}

// index must be 0 to 3, matching the panels made in createStatusBar.
QString TForm1::statusPanelText(int index) const
{
    return StatusPanels[index]->text();
}

namespace {

// A start-up step that fails is reported and start-up goes on.
template <typename Work>
void startupStep(Work &&work)
{
    // Only exceptions derived from std::exception are caught. The failing step is cut short, its
    // message is reported, and FormCreate carries on with the next step.
    try {
        work();
    } catch (const std::exception &e) {
        reportStartupError(QString::fromUtf8(e.what()));
    }
}

} // namespace

void TForm1::FormCreate()
{
    // htmlspath ends with a separator, so file names can be appended directly.
    Unitcommon::htmlspath = QCoreApplication::applicationDirPath() + QDir::separator() + QStringLiteral("htmls")
                            + QDir::separator();
    // An empty name gives the caption ending in "-New".
    setformcaption(QString());
    // The index is already 0 from the first addTab, made before the connect, so no currentChanged
    // fires; TabControl1Change is called directly instead.
    TabControl1->setCurrentIndex(0);
    TabControl1Change();
    startupStep([this] { initsettings(); });
    xmlparser = std::make_unique<classPaseXml>();
    ssmlelement = std::make_unique<classSSMLEleement>(ValueListEditor1);
    // The editor is styled with the window palette's base colour as its background.
    setupscintilla(Scintilla, palette().color(QPalette::Base));
    currentvoice = std::make_unique<TvoiceFavorite>();
    startupStep([this] { refreshvoicelist(); });
    ValueListEditorVoiceSetup->setColumnWidth(0, 100);
    showcurrentvoice(QStringLiteral("1"));
    startupStep([this] { ComboBoxfrivatevoicelistSelect(); });
    // Called once by hand, since no change signal has fired for the editor yet.
    ScintillaChange();
    // The file dialogs are Qt's own; the sound page sets the current folder
    // itself after its dialog (see SpeedButton1Click).
    QString flag, email, digest;
    // checkiflogin fills flag, email and digest, and autologin reads them. If this step fails,
    // autologin still runs with whatever they hold.
    startupStep([&] { TclassSqlLite().checkiflogin(flag, email, digest); });
    startupStep([this] { checknewversion(); });
    startupStep([&] { autologin(flag, email, digest); });
    // Refreshes command states at once instead of waiting for the first timer tick.
    updateActions();
}

void TForm1::connectCommands()
{
    connect(actCheckbasicsyntax, &QAction::triggered, this, &TForm1::actCheckbasicsyntaxExecute);
    connect(ActBeautifySSML, &QAction::triggered, this, &TForm1::ActBeautifySSMLExecute);
    connect(actMinifySSML, &QAction::triggered, this, &TForm1::actMinifySSMLExecute);
    connect(ActEditproperties, &QAction::triggered, this, &TForm1::ActEditpropertiesExecute);
    connectInsertionCommands();
    // activated fires only when the user picks an entry, so filling the list in code does not
    // trigger it; FormCreate calls the handler itself.
    connect(ComboBoxfrivatevoicelist, &QComboBox::activated, this, &TForm1::ComboBoxfrivatevoicelistSelect);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(actFormFavoritevoice, &QAction::triggered, this, &TForm1::actFormFavoritevoiceExecute);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    connect(actCreatesound, &QAction::triggered, this, &TForm1::actCreatesoundExecute);
    connect(actSayit, &QAction::triggered, this, &TForm1::actSayitExecute);
    connect(actlocatefile, &QAction::triggered, this, &TForm1::actlocatefileExecute);
    connect(actLogin, &QAction::triggered, this, &TForm1::actLoginExecute);
    connect(actLogout, &QAction::triggered, this, &TForm1::actLogoutExecute);
    connect(actupdate, &QAction::triggered, this, &TForm1::actupdateExecute);
    connect(Actabout, &QAction::triggered, this, &TForm1::ActaboutExecute);
}

void TForm1::FormDestroy()
{
    // A second call returns at once, so only the first call releases the parser, element helper,
    // favourite voice and the shared Unitcommon data.
    if (m_destroyed)
        return;
    m_destroyed = true;
    xmlparser.reset();
    ssmlelement.reset();
    currentvoice.reset();
    Unitcommon::currentversion.reset();
    Unitcommon::dialogelements.clear();
    Unitcommon::languagelist.clear();
}

void TForm1::setformcaption(const QString &fileName)
{
    // Only the name part of the path is shown; for example, a path ending in /docs/a.ssml gives
    // the caption appTitle-a.ssml.
    const QString name = fileName.isEmpty() ? QStringLiteral("New") : QFileInfo(fileName).fileName();
    setWindowTitle(appTitle + QLatin1Char('-') + name);
}

void TForm1::initsettings()
{
    const AppSettings &settings = appSettings();
    // The service path is appended with no separator, so the base URL must supply any trailing
    // slash.
    Unitcommon::serviceurl = settings.serviceBaseUrl + QStringLiteral("myservice/texttospeechv1/");
    Unitcommon::appkey = settings.appKey;
    Unitcommon::documenturl = settings.documentsBaseUrl;
    // Account fields, login state and the language list are reset on every call, then the language
    // list is reloaded from the local database.
    Unitcommon::emailaccount.clear();
    Unitcommon::password.clear();
    Unitcommon::languagelist.clear();
    Unitcommon::loginstate.clear();
    Unitcommon::currentversion = std::make_unique<Tmyversion>();
    Unitcommon::dialogelements = Unitcommon::defaultDialogElements();
    TclassSqlLite().getlanguagelist(Unitcommon::languagelist);
}

void TForm1::Exit1Click()
{
    close();
}

void TForm1::updateActions()
{
    // Scintilla is null until createCentralArea runs, so a call before then does nothing.
    if (!Scintilla)
        return;
    actUndo->setEnabled(Scintilla->SendScintilla(QsciScintillaBase::SCI_CANUNDO) != 0);
    actRedo->setEnabled(Scintilla->SendScintilla(QsciScintillaBase::SCI_CANREDO) != 0);
    // Cut only needs an editor that can take the focus.
    bool focusable = Scintilla->isEnabled();
    for (QWidget *w = Scintilla; w && focusable; w = w->parentWidget()) {
        focusable = w->isEnabled() && (w == this || w->isVisibleTo(this));
        if (w == this)
            break;
    }
    ActCut->setEnabled(focusable);
    ActPaste->setEnabled(Scintilla->SendScintilla(QsciScintillaBase::SCI_CANPASTE) != 0);
    // Delete is enabled only for a non-empty selection; a start and end of 5 and 5 turn it off.
    Actdelete->setEnabled(Scintilla->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART)
                          != Scintilla->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND));
    // The remaining commands decide their state in their own Update methods.
    actFilesaveUpdate();
    actFilesaveasUpdate();
    actSayitUpdate();
    actlocatefileUpdate();
    actLoginUpdate();
    actLogoutUpdate();
    ActEditpropertiesUpdate();
}

void TForm1::FormResize()
{
    // Uses the outer frame size: with a 1126x565 frame and the 320x60 notice, the notice goes to
    // (403, 252).
    const QSize outer = frameGeometry().size();
    Panel14->move((outer.width() - Panel14->width()) / 2, (outer.height() - Panel14->height()) / 2);
    // raise keeps the notice above the central widget and its children.
    Panel14->raise();
}

void TForm1::Panel10Resize()
{
    // Centres horizontally and keeps y. A 300-pixel panel with an 80-pixel button puts it at x
    // 110, and a panel narrower than the button gives a negative x.
    Button5->move((Panel10->width() - Button5->width()) / 2, Button5->y());
}

void TForm1::Panel12Resize()
{
    // Same centring for the 285-pixel group; in a 299-pixel panel it lands at x 7.
    Panel7->move((Panel12->width() - Panel7->width()) / 2, Panel7->y());
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The base class handles the event first, then the busy notice is re-centred for the new size.
    FormResize();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    // Resize events are only observed here; they still fall through to the base class below.
    if (event->type() == QEvent::Resize) {
        if (watched == Panel10)
            Panel10Resize();
        else if (watched == Panel12)
            Panel12Resize();
    } else if (watched == Scintilla && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl+S arrives as the control character 19.
        if (key->key() == Qt::Key_S && (key->modifiers() & Qt::ControlModifier)
            && !(key->modifiers() & (Qt::AltModifier | Qt::ShiftModifier)))
            return ScintillaKeyPress(19);
    }
    // All other events go on to the editor or panel as usual.
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // FormCloseQuery decides; ignoring the event keeps the window open, which also covers a close
    // started from Exit.
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}
