// Validating edits, without the window: the edit's state, the mask, number and free-text rules, and
// the six kinds of edit made of them.
#include "model/valid_edit_model.h"

#include <algorithm>

#include "model/shared_codes.h"

namespace {

// Signed, because caret positions are ints and are subtracted from lengths.
int Length(const EditString& str) {
    return int(str.size());
}

constexpr char32_t MASK_DIGIT = U'#';

}  // namespace

// ---- behaviours' defaults ------------------------------------------------------------------------

void CEditBehavior::OnKeyDown(EditKey key) {
    m_edit.DefaultKeyDown(key);
}

// The clipboard goes in unchecked and the whole text is then filtered. If nothing is dropped the
// caret stays behind the pasted text. Otherwise SetWindowText has put the caret to 0 and the old
// selection is set again, clamped to the new length: "ab" pasted behind "12" under "####" leaves
// "12" with the caret at 2.
void CEditBehavior::OnPaste(const EditString& strClip) {
    const int s = m_edit.SelStart(), e = m_edit.SelEnd();
    m_edit.ReplaceSel(strClip);
    const EditString strValid = m_edit.GetValidText();
    if (strValid != m_edit.Text()) {
        m_edit.SetWindowText(strValid);
        m_edit.SetSel(s, e);
    }
}

// ---- free text ---------------------------------------------------------------------------------

CAlnumBehavior::CAlnumBehavior(CValidEditModel& edit, int nMaxChars, EditString strInvalidChars)
    : CEditBehavior(edit), m_nMaxChars(nMaxChars), m_strInvalidChars(std::move(strInvalidChars)) {}

EditString CAlnumBehavior::GetValidText() const {
    EditString str = m_edit.Text();
    // The cut comes before the dropping, so invalid characters use up places: with a limit of 5
    // and '*' invalid, "ab*cdef" becomes "ab*cd" and then "abcd". A limit of 0 means none.
    if (m_nMaxChars > 0 && Length(str) > m_nMaxChars)
        str.resize(size_t(m_nMaxChars));
    std::erase_if(str, [this](char32_t c) { return m_strInvalidChars.find(c) != EditString::npos; });
    return str;
}

void CAlnumBehavior::OnChar(char32_t c) {
    // A character the field would drop is not typed at all, and a full field takes no more.
    if (IsEditPrintable(c)) {
        if (m_strInvalidChars.find(c) != EditString::npos || !m_edit.IsValidChar(c))
            return;
        // With a selection the typed character replaces something, so a full field still accepts
        // it.
        if (m_nMaxChars > 0 && m_edit.SelStart() == m_edit.SelEnd() && Length(m_edit.Text()) >= m_nMaxChars)
            return;
    }
    m_edit.DefaultChar(c);
}

void CAlnumBehavior::SetMaxChars(int nMaxChars) {
    if (nMaxChars == m_nMaxChars)
        return;
    m_nMaxChars = nMaxChars;
    // Text beyond a new, smaller limit is cut at once.
    m_edit.Redisplay();
}

// ---- masks -------------------------------------------------------------------------------------

CMaskBehavior::CMaskBehavior(CValidEditModel& edit, EditString strMask, Flavor flavor)
    : CEditBehavior(edit), m_strMask(std::move(strMask)), m_flavor(flavor) {}

// Runs text and mask side by side and stops at the first character that does not fit, dropping all
// after it. Missing literals are supplied: "1234" under "##.##" gives 1 and 2, then the point
// together with the 3, then 4, which is "12.34". An empty mask accepts everything.
EditString CMaskBehavior::GetValidText() const {
    const EditString& strText = m_edit.Text();
    if (m_strMask.empty())
        return strText;
    EditString strValid;
    size_t m = 0;
    for (char32_t t : strText) {
        if (m >= m_strMask.size())
            break;
        if (IsEditDigit(t)) {
            // The literals up to the next digit place come in with the digit.
            while (m < m_strMask.size() && m_strMask[m] != MASK_DIGIT)
                strValid += m_strMask[m++];
            // Only literals were left in the mask: they stay in the text, the digit does not.
            if (m >= m_strMask.size())
                break;
            strValid += t;
            ++m;
        } else if (t == m_strMask[m]) {
            strValid += t;
            ++m;
        } else {
            break;
        }
    }
    return strValid;
}

void CMaskBehavior::OnChar(char32_t c) {
    const int s = m_edit.SelStart(), e = m_edit.SelEnd();
    const int n = Length(m_edit.Text());
    const int m = Length(m_strMask);
    if (m == 0) {
        m_edit.DefaultChar(c);
        return;
    }
    // Besides refusing text beyond the mask, this keeps s a valid index into the mask further
    // down.
    if (s >= m && c != EDIT_BACKSPACE)
        return;
    if (!IsEditPrintable(c)) {
        // Backspace inside the text is a Delete at the caret, so only the Delete rule removes anything.
        if (c == EDIT_BACKSPACE && s != n)
            m_edit.OnKeyDown(EditKey::Delete);
        else
            m_edit.DefaultChar(c);
        return;
    }
    // Text and mask share their positions, so the mask character at the caret decides what may be
    // typed there.
    const char32_t cMask = m_strMask[size_t(s)];
    if (cMask == MASK_DIGIT) {
        if (m_flavor == Flavor::Decimal && c == U'.') {
            PadWholePart(s);
            return;
        }
        const bool bFits = m_flavor == Flavor::Hex ? IsEditHexDigit(c) : IsEditDigit(c);
        if (!bFits || !m_edit.IsValidChar(c))
            return;
        if (s < n) {
            // This goes through the Delete rule, which removes something only at the end of the
            // text. Elsewhere nothing has happened yet and the selection set below decides what
            // the digit replaces.
            m_edit.OnKeyDown(EditKey::Delete);
            if (s != e)
                m_edit.SetSel(s, e);
            else if (n < m)
                m_edit.SetSel(s, s);
            else
                m_edit.SetSel(s, s + 1);
            m_edit.ReplaceSel(EditString(1, c));
            // Steps over a point that follows; anywhere else the point is refused.
            if (m_flavor == Flavor::Plain)
                m_edit.OnChar(U'.');
        } else {
            m_edit.DefaultChar(c);
        }
        return;
    }
    // The mask's own literal typed in its place: at the end of the text it is appended, and in a
    // full text it replaces itself, which only moves the caret on.
    if (c == cMask) {
        if (!m_edit.IsValidChar(c))
            return;
        if (s < n) {
            m_edit.SetSel(s, n < m ? s : s + 1);
            m_edit.ReplaceSel(EditString(1, c));
        } else {
            m_edit.DefaultChar(c);
        }
        return;
    }
    if (IsEditDigit(c)) {
        // A digit typed at a literal brings the literals in first and is then typed at the digit place.
        const size_t nNext = m_strMask.find(MASK_DIGIT, size_t(s) + 1);
        // No digit place follows this literal, so the digit has nowhere to go.
        if (nNext == EditString::npos)
            return;
        m_edit.SetSel(s, int(nNext));
        m_edit.ReplaceSel(m_strMask.substr(size_t(s), nNext - size_t(s)));
        m_edit.OnChar(c);
    }
}

// A point typed early in a decimal field puts zeros in front until the point's place is reached.
void CMaskBehavior::PadWholePart(int s) {
    const size_t nPoint = m_strMask.find(U'.');
    if (nPoint == EditString::npos || size_t(s) >= nPoint)
        return;
    // The number of places missing before the point. With "5" under "##.##" and the caret at 1 it
    // is 2 - 1 = 1: the text becomes "05", the caret goes to 2 and the point makes it "05.".
    const int q = int(nPoint) - s;
    const EditString strBefore = m_edit.Text();
    // Each pass starts from strBefore again, so the last one leaves q zeros in front and not the
    // sum of all passes.
    for (int k = 1; k <= q; ++k)
        m_edit.SetText(EditString(size_t(k), U'0') + strBefore);
    // SetText has moved the caret to 0. It must stand on the point's place before OnChar, which
    // then takes the literal branch and does not come back here.
    m_edit.SetSel(s + q, s + 2 * q - 1);
    m_edit.OnChar(U'.');
}

void CMaskBehavior::OnKeyDown(EditKey key) {
    if (key != EditKey::Delete) {
        m_edit.DefaultKeyDown(key);
        return;
    }
    const int s = m_edit.SelStart(), e = m_edit.SelEnd();
    const int n = Length(m_edit.Text());
    // Only the end of the text may be removed: a selection reaching it, or its last character. A
    // gap further in would shift the later digits to wrong mask places. In "1234" Delete at 3
    // removes the 4, at 1 it does nothing.
    if (e == n || (s == e && s == n - 1))
        m_edit.DefaultKeyDown(key);
}

void CMaskBehavior::SetMask(const EditString& strMask) {
    if (strMask == m_strMask)
        return;
    m_strMask = strMask;
    m_edit.Redisplay();
}

// ---- numbers -----------------------------------------------------------------------------------

CNumberBehavior::CNumberBehavior(CValidEditModel& edit, int nWholeDigits, int nDecimalPlaces)
    : CEditBehavior(edit),
      m_nMaxWholeDigits(nWholeDigits < 0 ? -nWholeDigits : nWholeDigits),
      m_nMaxDecimalPlaces(nDecimalPlaces),
      m_bAllowNegative(nWholeDigits >= 0) {}

// Reads the mask from its right end, where the decimal places stand. "###,###.##" gives two
// places, the point at 7, a group of 7 - 3 - 1 = 3 digits at the comma, and six whole digits.
void CNumberBehavior::SetMask(const EditString& strMask) {
    m_nMaxWholeDigits = 0;
    m_nMaxDecimalPlaces = 0;
    m_nDigitsInGroup = 0;
    m_bAllowNegative = true;
    m_strPrefix.clear();
    int nPoint = -1;
    int nPlaces = 0;  // before the point is met they are decimal places
    for (int i = Length(strMask) - 1; i >= 0; --i) {
        const char32_t c = strMask[size_t(i)];
        if (c == MASK_DIGIT) {
            if (nPoint < 0)
                ++nPlaces;
            else
                ++m_nMaxWholeDigits;
        } else if (nPoint < 0 && (c == U'.' || c == m_cDecimalPoint)) {
            nPoint = i;
            m_cDecimalPoint = c;
        } else if (c == U',' || c == m_cGroupSeparator) {
            // The separator nearest the point sets the group size; those further left are passed
            // over. Without a point the distance is taken to the mask's end: 5 - 1 - 1 = 3 for
            // "#,###".
            if (m_nDigitsInGroup == 0) {
                m_nDigitsInGroup = (nPoint >= 0 ? nPoint : Length(strMask)) - i - 1;
                m_cGroupSeparator = c;
            }
        } else {
            // The first character from the right that belongs to no number ends the number part;
            // it and everything before it become the fixed prefix.
            m_strPrefix = strMask.substr(0, size_t(i) + 1);
            break;
        }
    }
    // Without a point the places counted were whole digits after all: "####" means four of them
    // and no decimals.
    if (nPoint < 0)
        m_nMaxWholeDigits = nPlaces;
    else
        m_nMaxDecimalPlaces = nPlaces;
    m_edit.Redisplay();
}

// Collects the sign, the digits and one point, and lets InsertSeparators build prefix and grouping
// anew, so separators in the old text do not matter.
EditString CNumberBehavior::GetValidText() const {
    const EditString& strText = m_edit.Text();
    EditString strRetained;
    bool bSign = false, bPoint = false;
    int nDecimals = 0;
    for (size_t i = 0; i < strText.size(); ++i) {
        const char32_t c = strText[i];
        if (c == m_cNegativeSign) {
            // A sign counts only directly behind the prefix and before the first digit.
            if (m_bAllowNegative && i == m_strPrefix.size() && !bSign && strRetained.empty()) {
                strRetained += c;
                bSign = true;
            }
        } else if (IsEditDigit(c)) {
            if (!bPoint) {
                // Surplus whole digits are skipped without ending the scan, so the decimals
                // survive: with three whole digits and two places "12345.67" becomes "123.67".
                if (Length(strRetained) < m_nMaxWholeDigits + (bSign ? 1 : 0))
                    strRetained += c;
            } else if (nDecimals < m_nMaxDecimalPlaces) {
                strRetained += c;
                ++nDecimals;
            } else {
                break;
            }
        } else if (c == m_cDecimalPoint) {
            // A field without decimals ends at the point: "12.5" becomes "12", not "125".
            if (m_nMaxDecimalPlaces == 0)
                break;
            if (!bPoint) {
                strRetained += c;
                bPoint = true;
            }
        }
    }
    return InsertSeparators(strRetained);
}

EditString CNumberBehavior::GetDigitsText(const EditString& strText) const {
    EditString str;
    for (char32_t c : strText)
        if (IsEditDigit(c) || c == m_cNegativeSign || c == m_cDecimalPoint)
            str += c;
    return str;
}

int CNumberBehavior::CountSeparators(const EditString& strText) const {
    // A group size of 0 switches grouping off, and then the separator character has no meaning to
    // count.
    if (m_nDigitsInGroup <= 0)
        return 0;
    return int(std::count(strText.begin(), strText.end(), m_cGroupSeparator));
}

EditString CNumberBehavior::InsertSeparators(const EditString& strDigits) const {
    const EditString str = GetDigitsText(strDigits);
    const size_t nPoint = str.find(m_cDecimalPoint);
    EditString strWhole = str.substr(0, nPoint);
    const EditString strDecimals = nPoint == EditString::npos ? EditString() : str.substr(nPoint);
    if (m_nDigitsInGroup > 0) {
        EditString strGrouped;
        int nDigits = 0;
        // Works from the last digit to the first and inserts a separator only when a further digit
        // follows, so none ends up in front: "1234567" in groups of three becomes "1,234,567". The
        // sign is not counted, so "-123" stays as it is.
        for (size_t i = strWhole.size(); i-- > 0;) {
            const char32_t c = strWhole[i];
            if (IsEditDigit(c)) {
                if (nDigits > 0 && nDigits % m_nDigitsInGroup == 0)
                    strGrouped.insert(strGrouped.begin(), m_cGroupSeparator);
                ++nDigits;
            }
            strGrouped.insert(strGrouped.begin(), c);
        }
        strWhole = strGrouped;
    }
    // With no number left the prefix disappears as well, so an empty field is really empty.
    if (strWhole.empty() && strDecimals.empty())
        return {};
    return m_strPrefix + strWhole + strDecimals;
}

// Called after a change to the text, with the separator count from before it. The caret moves by
// the difference: 4 typed behind "123" gives "1234" with the caret at 4, the text becomes "1,234"
// and the caret goes to 5.
void CNumberBehavior::Reformat(int nSeparatorsBefore) {
    int s = m_edit.SelStart(), e = m_edit.SelEnd();
    const int P = Length(m_strPrefix);
    const EditString strValid = GetValidText();
    if (!strValid.empty())
        m_edit.SetWindowText(strValid);
    else
        m_edit.SetWindowText(s <= P ? m_strPrefix.substr(0, size_t(s)) : EditString());
    const int nSeparators = CountSeparators(strValid);
    if (nSeparators != nSeparatorsBefore && s > P) {
        s += nSeparators - nSeparatorsBefore;
        e += nSeparators - nSeparatorsBefore;
    }
    // Has to come last, because SetWindowText puts the caret to 0.
    m_edit.SetSel(s, e);
}

void CNumberBehavior::TypeChar(char32_t c, bool bReformat) {
    if (!m_edit.IsValidChar(c))
        return;
    // Both values describe the text before the character goes in: the first lets Reformat shift
    // the caret, the second shows whether the whole part has changed its length.
    const int nSeparators = CountSeparators(m_edit.Text());
    const size_t nPointBefore = GetDigitsText(m_edit.Text()).find(m_cDecimalPoint);
    m_edit.DefaultChar(c);
    if (bReformat || GetDigitsText(m_edit.Text()).find(m_cDecimalPoint) != nPointBefore)
        Reformat(nSeparators);
}

void CNumberBehavior::OnChar(char32_t c) {
    const EditString strText = m_edit.Text();
    const int s = m_edit.SelStart(), e = m_edit.SelEnd();
    const int n = Length(strText);
    const int P = Length(m_strPrefix);
    const EditString D = GetDigitsText(strText);
    const size_t nPointInText = strText.find(m_cDecimalPoint);
    const int T = nPointInText == EditString::npos ? -1 : int(nPointInText);
    const int G = CountSeparators(strText);
    const bool bSignInD = !D.empty() && D.front() == m_cNegativeSign;
    const bool bIsSign = c == m_cNegativeSign;
    const bool bIsPoint = c == m_cDecimalPoint;

    if (s < P && c != EDIT_BACKSPACE) {
        // The caret stands in the prefix: its own character steps over, a number character completes it.
        if (c == m_strPrefix[size_t(s)]) {
            if (s < n) {
                m_edit.SetSel(s, s + 1);
                m_edit.ReplaceSel(EditString(1, c));
            } else {
                m_edit.DefaultChar(c);
            }
        } else if (IsEditDigit(c) || bIsSign || bIsPoint) {
            // Completes the prefix from the caret on and appends the character: with the prefix "T
            // " a 5 typed into an empty field gives "T 5".
            m_edit.SetSel(s, P);
            m_edit.ReplaceSel(m_strPrefix.substr(size_t(s)));
            m_edit.DefaultChar(c);
        }
        return;
    }
    if (bIsSign && m_bAllowNegative) {
        if (s == P) {
            // The sign is already there, so it is replaced by itself and the caret moves behind
            // it.
            if (bSignInD) {
                m_edit.SetSel(s, s + 1);
                m_edit.ReplaceSel(EditString(1, c));
            } else {
                TypeChar(c, false);
            }
        } else if (P < n && strText[size_t(P)] == m_cNegativeSign) {
            // Anywhere else the sign toggles at the front; the caret keeps its place in the digits.
            m_edit.SetSel(P, P + 1);
            m_edit.ReplaceSel({});
            m_edit.SetSel(s - 1, e - 1);
        } else {
            m_edit.SetSel(P, P);
            m_edit.ReplaceSel(EditString(1, c));
            m_edit.SetSel(s + 1, e + 1);
        }
        return;
    }
    if (bIsPoint && m_nMaxDecimalPlaces > 0) {
        // A second point is not inserted; the caret jumps behind the existing one, in "12.5" to 3.
        if (T >= 0)
            m_edit.SetSel(T + 1, T + 1);
        else
            TypeChar(c, false);
        return;
    }
    if (IsEditDigit(c) && T >= 0 && T < s) {
        const size_t nPointInD = D.find(m_cDecimalPoint);
        const int nDecimals = nPointInD == EditString::npos ? 0 : Length(D) - int(nPointInD) - 1;
        // With all decimal places filled the digit overwrites the one at the caret: in "1.25" with
        // two places, 9 typed at 2 gives "1.95". At 4, behind the last place, it is refused.
        if (nDecimals >= m_nMaxDecimalPlaces) {
            if (s > T + m_nMaxDecimalPlaces)
                return;
            m_edit.SetSel(s, s + 1);
            m_edit.ReplaceSel(EditString(1, c));
        } else {
            TypeChar(c, false);
        }
        return;
    }
    if (IsEditDigit(c)) {
        // The caret stands right behind a full whole part, counting sign and separators: in
        // "1,234" with four digits allowed that is 0 + 0 + 4 + 1 = 5. There is no digit to replace
        // there.
        if (s == P + (bSignInD ? 1 : 0) + m_nMaxWholeDigits + G)
            return;
        const size_t nPointInD = D.find(m_cDecimalPoint);
        // The whole part of D includes the sign, so the limit below is raised by one when there is
        // one.
        const int nWhole = Length(D.substr(0, nPointInD));
        if (nWhole >= m_nMaxWholeDigits + (bSignInD ? 1 : 0)) {
            // A full whole part: the digit takes the place of the one at the caret.
            m_edit.OnKeyDown(EditKey::Delete);
            // Delete reformats the text and may move the caret, so it is set again. With three
            // digits allowed, 9 typed at 0 in "123" leaves "23" after the Delete and then "923".
            m_edit.SetSel(s, s);
            m_edit.ReplaceSel(EditString(1, c));
        } else {
            TypeChar(c, true);
        }
        return;
    }
    // Other printable characters are ignored. Backspace comes through here and needs the
    // reformatting, as a removed digit changes the grouping.
    if (!IsEditPrintable(c))
        TypeChar(c, true);
}

void CNumberBehavior::OnKeyDown(EditKey key) {
    if (key != EditKey::Delete) {
        m_edit.DefaultKeyDown(key);
        return;
    }
    const int s = m_edit.SelStart(), e = m_edit.SelEnd();
    const int n = Length(m_edit.Text());
    const int P = Length(m_strPrefix);
    // The prefix cannot be deleted while a number follows it, unless the selection runs to the end
    // of the text.
    if (s < P && n > P) {
        if (e == n)
            m_edit.DefaultKeyDown(key);
        return;
    }
    const int nSeparators = CountSeparators(m_edit.Text());
    m_edit.DefaultKeyDown(key);
    Reformat(nSeparators);
    // Reformat may have shifted the caret with the separators; after deleting up to the end it
    // belongs where the selection began, or at the end of a shorter text.
    if (e == n)
        m_edit.SetSel(s, s);
}

// ---- the edit ----------------------------------------------------------------------------------

namespace {

// The characters the free-text mode of the multi-mask edit drops: they would break the files and
// frames its texts go into.
const EditString MULTI_MASK_INVALID_CHARS = U"%'*\"+?><:\\";

CMaskBehavior::Flavor FlavorOf(ValidEditKind kind) {
    switch (kind) {
        case ValidEditKind::DecimalMask:
            return CMaskBehavior::Flavor::Decimal;
        case ValidEditKind::HexMask:
            return CMaskBehavior::Flavor::Hex;
        default:
            return CMaskBehavior::Flavor::Plain;
    }
}

}  // namespace

// Creates only the behaviours this kind can use and points m_pCurrent at one of them, which then
// receives the keys and pastes. They change the text through this model, and the unique pointers
// own them; m_pCurrent does not.
CValidEditModel::CValidEditModel(ValidEditKind kind, int nWholeDigits, int nDecimalPlaces) : m_kind(kind) {
    switch (kind) {
        case ValidEditKind::Mask:
        case ValidEditKind::DecimalMask:
        case ValidEditKind::HexMask:
            m_pMask = std::make_unique<CMaskBehavior>(*this, EditString(), FlavorOf(kind));
            m_pCurrent = m_pMask.get();
            break;
        case ValidEditKind::Number:
            // A negative number of whole digits means that no minus sign is allowed: -3 gives
            // three digits without a sign.
            m_pNumber = std::make_unique<CNumberBehavior>(*this, nWholeDigits, nDecimalPlaces);
            m_pCurrent = m_pNumber.get();
            break;
        case ValidEditKind::Integer:
            m_pNumber = std::make_unique<CNumberBehavior>(*this, nWholeDigits, 0);
            m_pCurrent = m_pNumber.get();
            break;
        case ValidEditKind::MultiMask:
            // Free text without a length limit is the start; SetMask then picks among the three.
            // The 9 and 4 of the number behaviour last only until a mask is given to it.
            m_pAlnum = std::make_unique<CAlnumBehavior>(*this, 0, MULTI_MASK_INVALID_CHARS);
            m_pNumber = std::make_unique<CNumberBehavior>(*this, 9, 4);
            m_pMask = std::make_unique<CMaskBehavior>(*this, EditString());
            m_pCurrent = m_pAlnum.get();
            break;
    }
}

CValidEditModel::~CValidEditModel() = default;

// Takes the text as it is, without the filtering SetWindowText does.
void CValidEditModel::Load(const EditString& strText, int nSelStart, int nSelEnd) {
    m_strText = strText;
    SetSel(nSelStart, nSelEnd);
}

// Accepts positions in either order and beyond the text. The behaviours rely on this, for example
// when they select s to s + 1 with the caret at the end.
void CValidEditModel::SetSel(int nStart, int nEnd) {
    const int n = Length(m_strText);
    nStart = std::clamp(nStart, 0, n);
    nEnd = std::clamp(nEnd, 0, n);
    m_nSelStart = std::min(nStart, nEnd);
    m_nSelEnd = std::max(nStart, nEnd);
}

// Checks nothing itself; the rules are applied by the behaviours. The caret ends up behind the new
// text.
void CValidEditModel::ReplaceSel(const EditString& str) {
    m_strText.replace(size_t(m_nSelStart), size_t(m_nSelEnd - m_nSelStart), str);
    m_nSelStart = m_nSelEnd = m_nSelStart + Length(str);
}

void CValidEditModel::DefaultChar(char32_t c) {
    if (IsEditPrintable(c)) {
        ReplaceSel(EditString(1, c));
    } else if (c == EDIT_BACKSPACE) {
        // Without a selection the character before the caret is selected first, so one ReplaceSel
        // serves both cases. At position 0 nothing is removed.
        if (m_nSelStart == m_nSelEnd && m_nSelStart > 0)
            --m_nSelStart;
        ReplaceSel({});
    }
}

void CValidEditModel::DefaultKeyDown(EditKey key) {
    if (key != EditKey::Delete)
        return;
    if (m_nSelStart == m_nSelEnd && m_nSelEnd < Length(m_strText))
        ++m_nSelEnd;
    ReplaceSel({});
}

void CValidEditModel::OnChar(char32_t c) {
    m_pCurrent->OnChar(c);
}

void CValidEditModel::OnKeyDown(EditKey key) {
    // The integer edit leaves its keys to the plain control.
    if (m_kind == ValidEditKind::Integer)
        DefaultKeyDown(key);
    else
        m_pCurrent->OnKeyDown(key);
}

void CValidEditModel::OnPaste(const EditString& strClip) {
    m_pCurrent->OnPaste(strClip);
}

EditString CValidEditModel::OnCut() {
    if (m_nSelStart == m_nSelEnd)
        return {};
    // Copied before the key, which changes text and selection. The removal goes through OnKeyDown,
    // so the behaviour's Delete rule applies to a cut too.
    EditString strCut = m_strText.substr(size_t(m_nSelStart), size_t(m_nSelEnd - m_nSelStart));
    OnKeyDown(EditKey::Delete);
    return strCut;
}

void CValidEditModel::OnClear() {
    if (m_nSelStart != m_nSelEnd)
        OnKeyDown(EditKey::Delete);
}

void CValidEditModel::SetWindowText(const EditString& strText) {
    m_strText = strText;
    m_nSelStart = m_nSelEnd = 0;
    // A hex text is kept as given here: the mask's filter accepts only IsEditDigit characters and
    // would stop at a letter.
    if (m_kind == ValidEditKind::HexMask)
        return;
    const EditString strValid = GetValidText();
    if (strValid != m_strText)
        m_strText = strValid;
}

void CValidEditModel::SetText(const EditString& strText) {
    SetWindowText(strText);
    Redisplay();
}

// Filters the text by the present rules after these have changed. The caret goes to 0 only if
// something was altered.
void CValidEditModel::Redisplay() {
    const EditString strValid = GetValidText();
    if (strValid != m_strText) {
        m_strText = strValid;
        m_nSelStart = m_nSelEnd = 0;
    }
}

EditString CValidEditModel::GetValidText() const {
    return m_pCurrent->GetValidText();
}

void CValidEditModel::SetMask(const EditString& strMask) {
    switch (m_kind) {
        case ValidEditKind::Number:
        case ValidEditKind::Integer:
            m_pNumber->SetMask(strMask);
            return;
        case ValidEditKind::MultiMask:
            break;
        default:
            m_pMask->SetMask(strMask);
            return;
    }
    // Written directly and not through the behaviour's SetMask, which would filter the text before
    // the right behaviour is chosen. It also lets GetMask return this mask when free text or a
    // number is active.
    m_pMask->m_strMask = strMask;
    const size_t nFirst = strMask.find(MASK_DIGIT);
    if (nFirst == EditString::npos) {
        m_pCurrent = m_pAlnum.get();
        // Without a '#' the mask only gives a length: "xxxxx" allows five characters of free text.
        // m_pCurrent is switched first because SetMaxChars refilters through it.
        m_pAlnum->SetMaxChars(Length(strMask));
        return;
    }
    const CNumberBehavior& number = *m_pNumber;
    // From the first '#' on a number mask has only digit places, points and separators, and it
    // ends with a digit place; what stands before is its prefix. "###.##" is a number, while
    // "##-##" with '-' as neither point nor separator stays a mask.
    const bool bNumberShape =
        strMask.back() == MASK_DIGIT &&
        std::all_of(strMask.begin() + std::ptrdiff_t(nFirst), strMask.end(), [&number](char32_t c) {
            return c == MASK_DIGIT || c == number.m_cDecimalPoint || c == number.m_cGroupSeparator;
        });
    if (bNumberShape) {
        m_pCurrent = m_pNumber.get();
        m_pNumber->SetMask(strMask);
    } else {
        m_pCurrent = m_pMask.get();
        // The mask was set without a refresh above, so the text is fitted to it now; the number's
        // SetMask does this itself.
        Redisplay();
    }
}

EditString CValidEditModel::GetMask() const {
    return m_pMask ? m_pMask->GetMask() : EditString();
}

int CValidEditModel::GetHexValue(const EditString& strText) {
    // Unsigned, so that a long text wraps instead of overflowing.
    unsigned nValue = 0;
    for (char32_t c : strText) {
        const char32_t cUpper = c >= U'a' && c <= U'z' ? c - 32 : c;
        // Larger codes are sorted out before the narrowing to char, which would otherwise turn
        // U+0141 into 0x41, the digit 'A'.
        const int nDigit = cUpper < 0x80 ? HexDigitValue(char(cUpper)) : -1;
        // "1F" gives 1 and then 1 x 16 + 15 = 31. Of more than eight digits only the last eight
        // count.
        nValue = nValue * 16u + unsigned(nDigit);
    }
    return int(nValue);
}
