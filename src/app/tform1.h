#pragma once

#include <QMainWindow>
#include <QStringList>

#include <memory>

class QAction;
class QActionGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTabBar;
class QTabWidget;
class QTableWidget;
class QTextBrowser;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;
class QsciScintilla;
class TvoiceFavorite;
class KeyValueGrid;
class classPaseXml;
class classSSMLEleement;

// The main window: menus, tool bars, the editor with its mode tabs, the side
// panel and the status bar. It composes; the work is done by the subsystems it
// calls. Every named control and action carries its name as objectName.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Runs the start-up sequence; the program entry calls it once, before the
    // window is first shown.
    void FormCreate();

    // --- Frame -----------------------------------------------------------
    void setformcaption(const QString &fileName);
    void initsettings();
    void Exit1Click();
    void FormResize();
    void Panel10Resize();
    void Panel12Resize();
    // Recomputes the enabled and visible state of the actions, as an idle-time
    // update would; runs on a short timer and can be called directly.
    void updateActions();

    // --- Editor control ----------------------------------------------------
    void actUndoExecute();
    void actRedoExecute();
    void ActCutExecute();
    void ActCopyExecute();
    void ActPasteExecute();
    void ActdeleteExecute();
    void ActselectallExecute();
    void actZoominExecute();
    void actZoomoutExecute();
    void actRestoredefaultzoomExecute();
    void ScintillaMarginClick(int position, int modifiers, int margin);
    // Returns true when the key was Ctrl+S and has been swallowed.
    bool ScintillaKeyPress(int character);

    // --- Modes and status ------------------------------------------------
    void TabControl1Change();
    void ScintillaChange();
    void ScintillaUpdateUI(int updated);
    void trackcaret();
    void SpeedButton2Click();
    void acthelponlineExecute();

    // --- SSML commands -----------------------------------------------------
    // Wraps the selection (or the default content) in the tags; refused while
    // the caret stands in an opening tag.
    void insertssmltag(const QString &openingTag, const QString &defaultContent, const QString &closingTag);
    // Puts text in place of the content of the opening tag under the caret.
    void replaceelementtag(const QString &text);
    void actCheckbasicsyntaxExecute();
    void ActBeautifySSMLExecute();
    void actMinifySSMLExecute();
    void ActEditpropertiesExecute();
    void ActEditpropertiesUpdate();

    // --- Voice panel -------------------------------------------------------
    void refreshvoicelist();
    void showcurrentvoice(const QString &mode);
    void ComboBoxfrivatevoicelistSelect();
    void Button5Click();
    void actFormFavoritevoiceExecute();

    // --- Sound file --------------------------------------------------------
    void SpeedButton1Click();
    void actCreatesoundExecute();
    void actSayitExecute();
    void actlocatefileExecute();
    void actSayitUpdate();
    void actlocatefileUpdate();

    // --- Account -----------------------------------------------------------
    void autologin(const QString &flag, const QString &email, const QString &digest);
    void displayaccount();
    void actLoginExecute();
    void actLogoutExecute();
    void actLoginUpdate();
    void actLogoutUpdate();

    // --- Reference data ----------------------------------------------------
    void actupdateExecute();
    void ActaboutExecute();

    // --- Document files --------------------------------------------------
    void actFileNewExecute();
    void actFileOpenExecute();
    void actFilesaveExecute();
    void actFilesaveasExecute();
    void actFilesaveUpdate();
    void actFilesaveasUpdate();
    // Returns whether the window may close.
    bool FormCloseQuery();

    // Editor text helpers: the whole text and its replacement as one undoable change.
    QString editorText() const;
    void setEditorText(const QString &text);
    QString statusPanelText(int index) const; // 0-based panel index

    // --- Controls (published, as the window's designer would) ------------
    QMenuBar *MainMenu1 = nullptr;
    QMenu *File1 = nullptr, *View1 = nullptr, *Edit1 = nullptr, *SSMLelements1 = nullptr, *Account1 = nullptr,
          *Help1 = nullptr, *Sayas1 = nullptr;
    QAction *N1 = nullptr;           // Edit menu separator before the SSML commands
    QAction *ToolButton32 = nullptr; // tool-bar separator before "Favorite voices"
    QAction *Exit1 = nullptr;
    QToolBar *ToolBar1 = nullptr, *ToolBar2 = nullptr;
    QTabBar *TabControl1 = nullptr;
    QsciScintilla *Scintilla = nullptr;
    QSplitter *Splitter1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr;
    QLabel *Panel6 = nullptr;
    KeyValueGrid *ValueListEditor1 = nullptr;
    QPushButton *ButtonEditproperties = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QTextBrowser *WebBrowser1 = nullptr;
    QWidget *Panel12 = nullptr, *Panel7 = nullptr, *Panel10 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *EditSoundFile = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button5 = nullptr;
    QComboBox *ComboBoxfrivatevoicelist = nullptr;
    KeyValueGrid *ValueListEditorVoiceSetup = nullptr;
    QLabel *Labelemailaccount = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *StatusPanels[4] = {};
    QLabel *Panel14 = nullptr;

    // --- Actions -----------------------------------------------------------
    QAction *actFileNew = nullptr, *actFileOpen = nullptr, *actFilesave = nullptr, *actFilesaveas = nullptr;
    QAction *actUndo = nullptr, *actRedo = nullptr, *ActCut = nullptr, *ActCopy = nullptr, *ActPaste = nullptr,
            *Actdelete = nullptr, *Actselectall = nullptr;
    QAction *actZoomin = nullptr, *actZoomout = nullptr, *actRestoredefaultzoom = nullptr;
    QAction *actCheckbasicsyntax = nullptr, *ActBeautifySSML = nullptr, *actMinifySSML = nullptr;
    QAction *actspeak = nullptr, *actsayas = nullptr, *actsayasdate = nullptr, *actsayastime = nullptr,
            *actbreak = nullptr, *actemphasis = nullptr, *actprosody = nullptr, *acts = nullptr, *actp = nullptr,
            *actaudio = nullptr, *actsub = nullptr, *actpar = nullptr, *actseq = nullptr, *actmedia = nullptr;
    QAction *Actcardinal = nullptr, *Actordinal = nullptr, *Actcharacters = nullptr, *Actfraction = nullptr,
            *Actexpletive = nullptr, *Actunit = nullptr, *Actverbatim = nullptr, *Actdate = nullptr,
            *Acttime = nullptr, *Acttelephone = nullptr;
    QAction *actFormFavoritevoice = nullptr;
    QAction *actLogin = nullptr, *actLogout = nullptr;
    QAction *acthelponline = nullptr, *actupdate = nullptr, *Actabout = nullptr;
    QAction *actCreatesound = nullptr, *actSayit = nullptr, *actlocatefile = nullptr;
    QAction *ActEditproperties = nullptr;

    // --- Window state ------------------------------------------------------
    QString currentfile;
    QString savedtext;
    int lastcaretpos = 0;
    int lastsellength = 0;
    QString lastelementtag;
    int elementstart = 0;
    int elementend = 0;
    std::unique_ptr<TvoiceFavorite> currentvoice;
    std::unique_ptr<classPaseXml> xmlparser;
    std::unique_ptr<classSSMLEleement> ssmlelement;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createActions();
    void createMenus();
    void createToolBars();
    void createCentralArea();
    QWidget *createElementPage();
    QWidget *createSoundPage();
    void createStatusBar();
    void FormDestroy();
    void connectCommands();
    void connectInsertionCommands();
    // The start-up version check: tells of a newer program, silent on failure.
    void checknewversion();
    // Shows the sign-in dialog modally; the account label is not refreshed.
    void showSignInDialog();
    // Element tracking of SSML mode for the caret at the given byte position.
    void trackElement(long caretBytePos);
    QAction *makeAction(const char *name, const QString &caption, const QString &hint = QString());
    void saveQuestionFailed(const QString &message);
    // The save question of New, Open and closing. Returns false when the
    // command must stop; savedPath receives the path written, if any.
    bool askToSave(const QString &failureMessage, QString *savedPath);

    QTimer *m_actionUpdate = nullptr;
    bool m_destroyed = false;
};
