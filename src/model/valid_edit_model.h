// Validating edits, without the window: the text and selection of one single-line edit and the rules
// that keep the text in its shape while the user types, deletes, pastes or cuts, and when the program
// sets it. The edit controls of the dialogs hand every keystroke and clipboard action to this model
// and show what it leaves, so the rules are tested here without a display.
//
// The behaviours decide what a keystroke does; the edit (CValidEditModel) is what a plain edit control
// would be, plus the class's handling of a text the program sets. Where a behaviour hands a key back
// to "the control" (a Delete that the Delete rule decides, a point typed again to step over a literal),
// it calls the edit's own handler again, which routes it through the behaviour once more.
#pragma once

#include <memory>
#include <string>

using EditString = std::u32string;

constexpr char32_t EDIT_BACKSPACE = 8;

// The keys of a key-down that the behaviours look at; every other key is the control's own.
enum class EditKey { Delete, Other };

class CValidEditModel;

// The rules of one kind of field. It serves one edit and never owns it.
class CEditBehavior {
public:
    explicit CEditBehavior(CValidEditModel& edit) : m_edit(edit) {}
    virtual ~CEditBehavior() = default;
    CEditBehavior(const CEditBehavior&) = delete;
    CEditBehavior& operator=(const CEditBehavior&) = delete;

    // The text as the rules allow it, made from the edit's current text.
    virtual EditString GetValidText() const = 0;
    virtual void OnChar(char32_t c) = 0;
    // Every key the plain control's way.
    virtual void OnKeyDown(EditKey key);
    // The edit's paste handling.
    virtual void OnPaste(const EditString& strClip);

protected:
    CValidEditModel& m_edit;
};

// Free text: at most m_nMaxChars characters (0: any number) and none of m_strInvalidChars.
class CAlnumBehavior : public CEditBehavior {
public:
    CAlnumBehavior(CValidEditModel& edit, int nMaxChars = 0, EditString strInvalidChars = {});

    EditString GetValidText() const override;
    void OnChar(char32_t c) override;
    // Stores the limit and shows the text again when it changed.
    void SetMaxChars(int nMaxChars);

    int m_nMaxChars;
    EditString m_strInvalidChars;
};

// A digit mask such as "##.##": '#' is a place for a decimal digit, every other character a literal.
class CMaskBehavior : public CEditBehavior {
public:
    // How a typed character is taken at a digit place: the plain mask edit steps over a point that
    // follows, the decimal edit pads the whole part when a point is typed early, the hexadecimal edit
    // takes hex digits.
    enum class Flavor { Plain, Decimal, Hex };

    CMaskBehavior(CValidEditModel& edit, EditString strMask, Flavor flavor = Flavor::Plain);

    EditString GetValidText() const override;
    void OnChar(char32_t c) override;
    // Delete works only at the end, so nothing in the middle of a masked text can be removed.
    void OnKeyDown(EditKey key) override;

    const EditString& GetMask() const { return m_strMask; }
    // Stores the mask and shows the text again, only when the mask changes.
    void SetMask(const EditString& strMask);

    EditString m_strMask;
    Flavor m_flavor;

private:
    void PadWholePart(int s);
};

// A number: optional sign, whole digits, decimal places, an optional prefix and digit grouping.
class CNumberBehavior : public CEditBehavior {
public:
    // nWholeDigits below zero allows no negative numbers; its size is the number of whole digits.
    CNumberBehavior(CValidEditModel& edit, int nWholeDigits, int nDecimalPlaces);

    EditString GetValidText() const override;
    void OnChar(char32_t c) override;
    // Delete reformats the number after it; in the prefix it works only at the end.
    void OnKeyDown(EditKey key) override;

    // Takes the shape from a mask read from its end: '#' places, one point, the first group character
    // and, before them, a prefix ("#####" five whole digits, "###.#" three and one decimal place).
    void SetMask(const EditString& strMask);

    // The retained characters of a text (digits, the sign and the point) formatted with the prefix and
    // the group characters.
    EditString InsertSeparators(const EditString& strDigits) const;
    // The text reduced to its digits, the sign and the point.
    EditString GetDigitsText(const EditString& strText) const;
    int CountSeparators(const EditString& strText) const;
    // Sets the valid text again, keeping the selection where the user had it.
    void Reformat(int nSeparatorsBefore);

    int m_nMaxWholeDigits;
    int m_nMaxDecimalPlaces;
    bool m_bAllowNegative;
    // Fixed characters, never the user's locale: these fields hold digits that are stored in the
    // program, so a value never depends on the settings of the machine it was typed on.
    char32_t m_cNegativeSign = U'-';
    char32_t m_cDecimalPoint = U'.';
    char32_t m_cGroupSeparator = U',';
    int m_nDigitsInGroup = 0;  // 0: no grouping
    EditString m_strPrefix;

private:
    void TypeChar(char32_t c, bool bReformat);
};

// The six kinds of validating edit of the dialogs.
enum class ValidEditKind {
    Mask,         // digit mask
    DecimalMask,  // digit mask whose point pads the whole part
    HexMask,      // mask of hex digits; a text set plainly is left as it is
    Number,       // number with sign, whole digits and decimal places
    Integer,      // number without decimal places; Delete is the plain control's
    MultiMask,    // free text, number or mask by the mask it is given
};

// One edit: the text and selection, the class's handling of the text set on it, and its behaviour.
class CValidEditModel {
public:
    // Mask kinds start with the empty mask; Number and Integer with nWholeDigits whole digits (and
    // nDecimalPlaces for Number); the multi-mask edit in free text.
    explicit CValidEditModel(ValidEditKind kind, int nWholeDigits = 9, int nDecimalPlaces = 0);
    virtual ~CValidEditModel();
    CValidEditModel(const CValidEditModel&) = delete;
    CValidEditModel& operator=(const CValidEditModel&) = delete;

    ValidEditKind Kind() const { return m_kind; }

    // ---- what the control holds ----
    const EditString& Text() const { return m_strText; }
    int SelStart() const { return m_nSelStart; }
    int SelEnd() const { return m_nSelEnd; }
    // Takes the control's state as it is (after the user moved the caret, say), without any rule.
    void Load(const EditString& strText, int nSelStart, int nSelEnd);
    // A selection, ordered and kept within the text.
    void SetSel(int nStart, int nEnd);
    // The plain control's replacement of the selection; the caret ends behind the new text.
    void ReplaceSel(const EditString& str);

    // ---- the plain control ----
    // A character typed into a plain edit: a printable one replaces the selection, Backspace removes
    // the selection or the character before the caret; other control characters change nothing.
    void DefaultChar(char32_t c);
    // A key pressed in a plain edit: Delete removes the selection or the character after the caret.
    void DefaultKeyDown(EditKey key);

    // ---- the edit's handlers: what the user and the program do to it ----
    void OnChar(char32_t c);
    void OnKeyDown(EditKey key);
    // Pastes strClip; a text the rules refuse is replaced by its valid form and the selection goes
    // back to where it was before the paste.
    void OnPaste(const EditString& strClip);
    // Cuts the selection: returns what goes to the clipboard (nothing for an empty selection) and lets
    // the Delete rule decide what is removed.
    EditString OnCut();
    // Clears the selection by the Delete rule.
    void OnClear();
    // A text set on the control (the plain window-text setting): every kind but the hexadecimal one
    // replaces a text the rules refuse by its valid form. The caret goes to the start.
    void SetWindowText(const EditString& strText);
    // Sets the text and then shows its valid form, whatever the kind.
    void SetText(const EditString& strText);
    // Shows the valid form of the current text when it differs.
    void Redisplay();
    EditString GetValidText() const;
    // A hook on every character a behaviour accepts; the dialogs' edits accept all.
    virtual bool IsValidChar(char32_t) const { return true; }

    // ---- masks ----
    // The mask kinds and the multi-mask edit: the mask behaviour's; Number and Integer: the number's.
    void SetMask(const EditString& strMask);
    EditString GetMask() const;

    // The text upper-cased and read as a hexadecimal number; the empty text gives 0.
    static int GetHexValue(const EditString& strText);

    CEditBehavior* CurrentBehavior() const { return m_pCurrent; }
    CMaskBehavior* MaskBehavior() const { return m_pMask.get(); }
    CNumberBehavior* NumberBehavior() const { return m_pNumber.get(); }
    CAlnumBehavior* AlnumBehavior() const { return m_pAlnum.get(); }

private:
    ValidEditKind m_kind;
    EditString m_strText;
    int m_nSelStart = 0;
    int m_nSelEnd = 0;
    std::unique_ptr<CMaskBehavior> m_pMask;
    std::unique_ptr<CNumberBehavior> m_pNumber;
    std::unique_ptr<CAlnumBehavior> m_pAlnum;
    CEditBehavior* m_pCurrent = nullptr;
};

// Plain ASCII decimal and hex digits: the stored values are written with these alone.
constexpr bool IsEditDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
constexpr bool IsEditHexDigit(char32_t c) {
    return IsEditDigit(c) || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F');
}
constexpr bool IsEditPrintable(char32_t c) {
    return c >= 0x20 && c != 0x7F;
}
