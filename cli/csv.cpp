#include "csv.h"

#include "cli_messages.h"

namespace pm {

int CsvReader::Peek()
{
    if (pendingAt_ < pending_.size()) return static_cast<unsigned char>(pending_[pendingAt_]);
    return in_.peek();
}

// The next byte, kept in raw_; line ends (LF, CR LF, CR) counted as they pass.
int CsvReader::Get()
{
    int c;
    if (pendingAt_ < pending_.size()) {
        c = static_cast<unsigned char>(pending_[pendingAt_++]);
    } else {
        pending_.clear();
        pendingAt_ = 0;
        c = in_.get();
        if (c == EOF) return c;
    }
    raw_.push_back(static_cast<char>(c));
    if (c == '\n' || (c == '\r' && Peek() != '\n')) {
        ++line_;
        if (inQuotes_ && quoteCut_ == 0) quoteCut_ = raw_.size();
    }
    return c;
}

bool CsvReader::Next(std::vector<std::string>& fields, std::string& error)
{
    fields.clear();
    error.clear();
    if (!failure_.empty()) return false;
    if (!started_) {
        started_ = true;
        const char bom[] = "\xEF\xBB\xBF";
        int k = 0;
        while (k < 3 && in_.peek() == static_cast<unsigned char>(bom[k])) {
            in_.get();
            ++k;
        }
        if (k != 0 && k != 3) pending_.assign(bom, bom + k);  // not a mark: the bytes are read as text
    }
    for (;;) {  // one record; lines holding nothing are skipped
        raw_.clear();
        quoteCut_ = 0;
        inQuotes_ = false;
        recordLine_ = line_;
        std::string field;
        bool quoted = false, any = false;
        long quoteLine = 0;
        std::size_t fieldCut = std::string::npos;  // field's length at the end of the quote's line
        int c;
        for (;;) {
            c = Get();
            if (c == EOF) break;
            if (raw_.size() > MaxCsvRecordBytes) {
                if (inQuotes_ && quoteCut_ != 0) break;  // a quote left open: handled as at the end
                failure_ = CsvRecordTooLongReason(recordLine_, MaxCsvRecordBytes);
                return false;
            }
            if (inQuotes_) {
                if (c != '"') field.push_back(static_cast<char>(c));
                else if (Peek() == '"') field.push_back(static_cast<char>(Get()));
                else inQuotes_ = false;
                if (quoteCut_ != 0 && fieldCut == std::string::npos) fieldCut = field.size();
                continue;
            }
            if (c == ',') {
                fields.push_back(std::move(field));
                field.clear();
                quoted = false;
                any = true;
                continue;
            }
            if (c == '\n') break;
            if (c == '\r') {
                if (Peek() == '\n') Get();
                break;
            }
            any = true;
            if (c == '"') {
                if (field.empty() && !quoted) {
                    quoted = inQuotes_ = true;
                    quoteLine = line_;
                    continue;
                }
                if (error.empty()) error = CsvRecordError(line_, QuoteInsideFieldReason);
            }
            if (quoted && error.empty()) error = CsvRecordError(line_, TextAfterQuoteReason);
            field.push_back(static_cast<char>(c));
        }
        if (c == EOF && in_.bad()) {
            // A record cut by a read error is never handed out.
            failure_ = ReadFailedReason(line_);
            return false;
        }
        if (inQuotes_) {
            if (error.empty()) error = CsvRecordError(quoteLine, QuoteNotClosedReason);
            if (quoteCut_ != 0) {
                // The record ends with the quote's line; the lines after it are read again.
                pending_ = raw_.substr(quoteCut_) + pending_.substr(pendingAt_);
                pendingAt_ = 0;
                line_ = quoteLine + 1;
                field.resize(fieldCut);
                while (!field.empty() && (field.back() == '\n' || field.back() == '\r')) field.pop_back();
            }
            inQuotes_ = false;
        }
        if (!any && !quoted && fields.empty()) {
            if (c == EOF) return false;
            continue;  // an empty line
        }
        fields.push_back(std::move(field));
        return true;
    }
}

}  // namespace pm
