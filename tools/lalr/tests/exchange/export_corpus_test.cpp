// Members written by the exporter, one of each part kind it writes, lexed by the
// import's lexer and walked through YWPEFPT: the tables accept what the exporter writes.
#include "exchange_export.h"
#include "exchange_walk.h"
#include "lalr_test_support.h"
#include "esf_token_dump.h"
#include "export_fixture.h"
#include "zvqcmn40.h"
#include "ywpefpt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace lalr {
namespace {

using namespace export_test;

constexpr unsigned kEndOfFile = 512;

// Each builder returns an expanded part that freeExpanded releases.
struct Kind {
    const char* name;
    uint32_t type;
    const char* memberName;
    std::function<void*()> build;
    const char* refusedAt = nullptr;   // the terminal the tables refuse, when they must
};


void* dataItem() {
    auto* d = rec<ExpandedDte>();
    d->definition.type = 5;
    d->definition.bytes = 7;
    d->definition.decimals = 2;
    d->definition.flags = 1;
    set(d->definition.desc, "Customer's number");
    auto* me = rec<MapEdits>();
    me->fillChar = '*';
    me->flags = 0x01 | 0x04;
    me->justify = 'R';
    me->minInput = 3;
    set(me->editRoutine, "EDR1");
    set(me->dateForm, "SYSGREGRN");
    me->invalidMsg = 1234;
    me->requiredMsg = 56;
    d->mapEdits = me;
    auto* mn = rec<MapNumEdits>();
    set(mn->rangeLow, "0");
    set(mn->rangeHigh, "99");
    mn->sign = 'L';
    mn->flags = 0x01 | 0x04;
    mn->rangeMsg = 7;
    d->numEdits = mn;
    auto* ui = rec<UIProperties>();
    auto* gen = rec<GenEdits>();
    gen->editType = 2;
    gen->flags = 0x01;
    gen->minInput = 6;
    ui->genericEdits = gen;
    auto* num = rec<NumEdits>();
    num->sign = 'T';
    num->flags = 0x02;
    set(num->currencySymbol, "$");
    ui->numericEdits = num;
    ui->fieldHelp = text("Help. TYPE = NUM\n");
    ui->fieldHelpLength = 17;
    ui->label = text("Lbl");
    ui->labelLength = 3;
    d->nodes = node(2, ui, node(6, modelInfo()));
    return d;
}

void* psb() {
    auto* p = rec<ExpandedPsb>();
    auto* tp = rec<PsbEntry>();
    tp->pcbType = 1;
    set(tp->dbName, "TPDB");
    auto* db = rec<PsbEntry>();
    db->pcbType = 2;
    set(db->segment, "SEG1");
    set(db->ikey, "KEY1");
    auto* bare = rec<PsbEntry>();
    set(bare->parent, "PAR");
    tp->next = db;
    db->next = bare;
    p->entries = tp;
    return p;
}

void* mapGroup() {
    auto* g = rec<ExpandedGrp>();
    auto* a = rec<GroupArea>();
    a->rows = 24;
    a->columns = 80;
    a->startRow = 1;
    a->startColumn = 1;
    g->areas = a;
    g->nodes = node(6, modelInfo());
    return g;
}



void* table() {
    auto* t = rec<ExpandedTbl>();
    t->tabType = 1;
    t->flags = 0x02;
    auto* g = rec<TableGenOpts>();
    g->flags = 0x01 | 0x04;
    g->lines = 60;
    g->typeUse = 1;
    set(g->jobName, "JOB1");
    set(g->options, "OPTS");
    t->genOpts = g;
    t->prolog = text("Prologue line. NAME = X\n");
    t->prologLength = 24;
    auto* col = rec<TableColumn>();
    set(col->name, "CNAME");
    col->level = 3;
    col->flags = 1;
    auto* def = rec<ItemDefinition>();
    def->type = 1;
    def->bytes = 6;
    set(def->desc, "Name");
    col->definition = def;
    t->columns = col;
    auto* contents = rec<TableContents>();
    ContentsItem* cha = column("CNAME", 1, 6, 6, 0);
    ContentsItem* numc = column("AMOUNT", 5, 3, 4, 7);
    ContentsItem* uni = column("U", 9, 4, 4, 12);
    cha->next = numc;
    numc->next = uni;
    contents->items = cha;
    ContentsRow* defaults = row("      \t   0\t    ");
    ContentsRow* r1 = row(std::string("O'Neil\t  42\t") + std::string("\0A\0B", 4));
    defaults->next = r1;
    r1->next = row("AB    ");   // the other values are missing
    contents->rows = defaults;
    t->contents = contents;
    return t;
}

void* application() {
    auto* a = rec<ExpandedApp>();
    a->execMode = 4;
    set(a->workStor, "WSREC");
    a->helpKey = 1;
    a->flags = 0x02;
    a->bypassKeys[0] = 3;
    a->bypassKeys[2] = 5;
    auto* m1 = rec<AppMainFun>();
    set(m1->name, "MAIN1");
    m1->statements = text("MOVE A TO B;\n");
    m1->statementsLength = 13;
    a->mainFuns = m1;
    auto* tr = rec<AppTabRec>();
    set(tr->name, "T1");
    tr->type = 1;
    a->tabRecs = tr;
    auto* cp = rec<AppCallParm>();
    set(cp->name, "P1");
    a->callParms = cp;
    auto* go = rec<AppGenOpts>();
    go->flags = 0x01 | 0x04;
    go->lines = 5;
    set(go->segTran, "ST");
    a->genOpts = go;
    auto* gt = rec<AppGenTable>();
    set(gt->name, "GT1");
    gt->flags = 0x02;
    a->genTables = gt;
    a->targetSystem = 2;
    auto* seq = rec<AppGenFile>();
    set(seq->fileName, "F1");
    seq->fileType = 10;
    seq->pcbNumber = 2;
    auto* msgq = rec<AppGenFile>();
    set(msgq->fileName, "F2");
    msgq->fileType = 8;
    msgq->pcbNumber = 2;
    set(msgq->systemName, std::string(47, 's').c_str());
    seq->next = msgq;
    a->files = seq;
    return a;
}


// A process of the option, with a parameter, storage and a before block.
ExpandedFun* processHead(uint8_t option) {
    auto* f = rec<ExpandedFun>();
    f->option = option;
    set(f->object, "REC1");
    set(f->desc, "A process");
    auto* io = rec<FunIoOptions>();
    io->flags = 0x04;
    f->ioOptions = io;
    auto* p = rec<FunParm>();
    set(p->name, "PARM1");
    p->kind = 2;
    p->flags = 1;
    auto* pd = rec<ItemDefinition>();
    pd->type = 21;
    p->definition = pd;
    f->parms = p;
    auto* s = rec<FunStorage>();
    set(s->name, "ST1");
    s->kind = 1;
    s->flags = 1;
    auto* sd = rec<ItemDefinition>();
    sd->type = 1;
    sd->bytes = 8;
    s->definition = sd;
    f->storage = s;
    f->before = text("A;");
    f->beforeLength = 2;
    f->nodes = node(6, modelInfo());
    return f;
}

void* sqlProcess() {
    ExpandedFun* f = processHead(11);
    auto* clause = rec<FunSqlClause>();
    clause->clause = 3;
    clause->clauseText = text("X = :HV");
    clause->clauseLength = 7;
    f->sqlClauses = clause;
    return f;
}

// Segment search arguments come after the call record that they qualify.
void* databaseCallProcess() {
    ExpandedFun* f = processHead(11);
    auto* call = rec<FunDbCall>();
    set(call->dbdName, "DBD1");
    set(call->psb, "PSB1");
    call->flags = 0x01;
    f->dbCall = call;
    FunSsa* s1 = ssa(0, "SEGA", 0, 0xFF, "'1'");
    FunSsa* s1b = ssa(1, "SEGA", 7, 0, "2");
    FunSsa* s2 = ssa(0, "SEGB", 0xFF, 1, "");
    s1->next = s1b;
    s1b->next = s2;
    f->ssas = s1;
    return f;
}

// Segment search arguments without the call record: the exporter writes the :SSA
// records without a :HQUCALL record.
void* segmentSearchOnlyProcess() {
    ExpandedFun* f = processHead(11);
    f->ssas = ssa(0, "SEGA", 0, 0xFF, "'1'");
    return f;
}

MapField* mapField(uint16_t row, uint16_t column, uint8_t flags) {
    auto* f = rec<MapField>();
    f->row = row;
    f->column = column;
    f->bytes = 4;
    f->flags = flags;
    return f;
}

// A map with a constant field, a numeric variable field with edits and a plain one.
// Field texts are left out: the map field value scanner reads them.
void* mapPart() {
    auto* m = rec<ExpandedMap>();
    m->mapLines = 24;
    m->mapColumns = 80;
    m->helpKey = 1;
    m->bypassKeys[1] = 24;
    set(m->helpMap, "HELP1");
    m->tabPositions[0] = 2;
    m->tabPositions[1] = 40;
    std::memset(m->devices, ' ', sizeof m->devices);
    for (int i = 0; i < 7; ++i) m->devices[i] = 'S';
    m->flags = 0x02 | 0x04;
    MapField* constant = mapField(1, 2, 0x20 | 0x40);
    MapField* variable = mapField(3, 1, 0x01);
    variable->attributes = 0x80;
    auto* v = rec<MapFieldVar>();
    set(v->name, "FLD1");
    v->decimals = 1;
    set(v->desc, "A field");
    v->editOrder = 2;
    auto* edits = rec<MapEdits>();
    edits->fillChar = '*';
    edits->minInput = 1;
    edits->invalidMsg = 12;
    v->mapEdits = edits;
    auto* numbers = rec<MapNumEdits>();
    set(numbers->rangeLow, "0");
    set(numbers->rangeHigh, "99");
    numbers->flags = 0x01;
    v->numEdits = numbers;
    variable->variable = v;
    MapField* plain = mapField(4, 1, 0x01);
    auto* pv = rec<MapFieldVar>();
    set(pv->name, "FLD2");
    plain->variable = pv;
    constant->next = variable;
    variable->next = plain;
    m->fields = constant;
    m->nodes = node(6, modelInfo());
    return m;
}

void* textMember() {
    auto* t = rec<ExpandedTxt>();
    const char* lines = "LINE ONE. NAME = X\n'QUOTED' 12 : THREE\n";
    t->text = text(lines);
    t->textLength = static_cast<uint32_t>(std::strlen(lines));
    return t;
}

// The terminal numbers the lexer gives for `file`, without the end of input.
std::vector<unsigned> lex(const std::string& file, std::string* dump) {
    // The exporter writes the keyword table's not sign (0xAA) in "not equal" unless
    // double-byte support is on; the lexer reads the code page's not sign (national
    // character 4) there, so the two agree on a code page whose not sign is 0xAA.
    NlsSettings settings{};
    std::memcpy(settings.nationalChars, "#@$^\xAA.", 6);
    CmnInitialize(&settings);
    std::FILE* in = std::fopen(file.c_str(), "rb");
    std::vector<unsigned> tokens;
    if (in == nullptr) {
        ADD_FAILURE() << "cannot open " << file;
        CmnTerminate();
        return tokens;
    }
    unsigned code = esfTokenDump(in, dump);
    std::fclose(in);
    CmnTerminate();
    EXPECT_LT(code, 8u) << *dump;
    std::istringstream lines(*dump);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("T ", 0) != 0) continue;
        unsigned number = static_cast<unsigned>(std::stoul(line.substr(2)));
        if (number == 0) ADD_FAILURE() << "a token the lexer does not know: " << line;
        if (number != kEndOfFile) tokens.push_back(number);
    }
    return tokens;
}

// The stream the parser sees: the driver's lexer gathers the lines of a text block
// (tag, keywords, ".", text, end tag) and the values of a :ROW statement into the
// part, so their tokens never reach the tables. The text blocks are read from the
// grammar: the rules where an end tag follows the optional period of its opener.
std::vector<unsigned> gatherText(const Grammar& g, const std::vector<unsigned>& lexed) {
    const int optionalPeriod = g.findSymbol("<optional-period>");
    const unsigned period = static_cast<unsigned>(g.findSymbol("\".\""));
    const unsigned rowTag = static_cast<unsigned>(g.findSymbol("\":ROW\""));
    auto isTag = [&](unsigned t) { return g.symbolNames[t].rfind("\":", 0) == 0; };
    // The terminal of a one-symbol tag rule such as <sql-clause-tag> : ":SQL".
    auto openerOf = [&](int symbol) {
        if (g.isTerminal(symbol)) return symbol;
        for (size_t p = 1; p < g.productions.size(); ++p)
            if (g.productions[p].lhs == symbol && g.productions[p].rhs.size() == 1 &&
                g.isTerminal(g.productions[p].rhs[0]))
                return g.productions[p].rhs[0];
        return 0;
    };
    std::map<unsigned, unsigned> endOf;
    for (size_t p = 1; p < g.productions.size(); ++p) {
        const std::vector<int>& rhs = g.productions[p].rhs;
        for (size_t i = 1; i < rhs.size(); ++i)
            if (rhs[i - 1] == optionalPeriod && g.isTerminal(rhs[i]) && g.symbolNames[rhs[i]].rfind("\":E", 0) == 0)
                if (int opener = openerOf(rhs[0])) endOf[static_cast<unsigned>(opener)] = static_cast<unsigned>(rhs[i]);
    }
    EXPECT_TRUE(endOf.count(static_cast<unsigned>(g.findSymbol("\":PROL\""))));
    std::vector<unsigned> out;
    for (size_t i = 0; i < lexed.size(); ++i) {
        out.push_back(lexed[i]);
        auto block = endOf.find(lexed[i]);
        if (block == endOf.end() && lexed[i] != rowTag) continue;
        while (i + 1 < lexed.size() && lexed[i + 1] != period) out.push_back(lexed[++i]);   // keywords
        if (i + 1 < lexed.size()) out.push_back(lexed[++i]);                                // "."
        if (lexed[i] != period) continue;
        if (block != endOf.end())
            while (i + 1 < lexed.size() && lexed[i + 1] != block->second) ++i;
        else
            while (i + 1 < lexed.size() && !isTag(lexed[i + 1])) ++i;
    }
    return out;
}

TEST(ExchangeExportCorpus, EveryExportedKindIsAccepted) {
    // A process whose segment search arguments have no call record is written without
    // a :HQUCALL record; the fixed process-body rules take segment search arguments
    // only after a database call entity, so its first :SSA is refused.
    const Kind kinds[] = {
        {"map", kMemberMap, "GRP1 MAP1", mapPart},
        {"data item", kMemberDte, "CUSTNO", dataItem},
        {"psb", kMemberPsb, "PSB1", psb},
        {"map group", kMemberGrp, "GRP1", mapGroup},
        {"table", kMemberTbl, "TBL1", table},
        {"application", kMemberApp, "APP1", application},
        {"process with sql clauses", kMemberFun, "PROC1", sqlProcess},
        {"process with a database call", kMemberFun, "PROC2", databaseCallProcess},
        {"process with segment search arguments only", kMemberFun, "PROC3", segmentSearchOnlyProcess, "\":SSA\""},
        {"record", kMemberRcd, "REC1", [] { return static_cast<void*>(sampleRecord()); }},
        {"options text", kMemberTxtOptions, "OPT1", textMember},
        {"linkage text", kMemberTxtLinkage, "LNK1", textMember},
        {"resources text", kMemberTxtRsrcs, "RES1", textMember},
        {"bind control text", kMemberTxtBndctrl, "BND1", textMember},
        {"link edit text", kMemberTxtLnkedit, "LE1", textMember},
    };
    const Grammar& g = testing::exchangeGrammar().grammar;
    const unsigned char* object = reinterpret_cast<const unsigned char*>(&YWPEFPT);
    ExchangeArrays tables(object);
    TempDir dir;
    for (bool upperCase : {true, false}) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(kind.name) + (upperCase ? ", upper case" : ", lower case"));
            std::string file = dir.path("member.esf");
            {
                Case upper(upperCase);
                void* expanded = kind.build();
                void* flat = flatten(expanded, kind.type);
                EsfExportRequest r{};
                r.fileName = file.c_str();
                r.memberName = kind.memberName;
                r.type = kind.type;
                r.member = flat;
                r.callMode = 1;
                r.closingMode = 1;   // one call: header, the member, then close
                std::memcpy(r.memberDate, "12/31/1999", 10);
                std::memcpy(r.memberTime, "23:59:58", 8);
                r.append = '0';
                EXPECT_EQ(CmnExportPart(&r), 0u);
                CmnFree(flat);
                freeExpanded(expanded, kind.type);
            }
            std::string dump;
            std::vector<unsigned> lexed = lex(file, &dump);
            ASSERT_GT(lexed.size(), 2u) << dump;
            std::vector<unsigned> tokens = gatherText(g, lexed);
            std::vector<unsigned> stack(200);
            ExchangeWalk w = walkExchange(tables, tokens.data(), tokens.size(), stack.data(), stack.size(),
                                          [](unsigned, long) {});
            EXPECT_FALSE(w.malformed);
            EXPECT_FALSE(w.tooDeep);
            std::string refused = w.errorAt < tokens.size() ? g.symbolNames[tokens[w.errorAt]] : "the end";
            if (kind.refusedAt != nullptr) {
                EXPECT_FALSE(w.accepted) << readFile(file);
                EXPECT_EQ(refused, kind.refusedAt) << readFile(file) << "\n" << dump;
                continue;
            }
            EXPECT_TRUE(w.accepted) << "refused at token " << w.errorAt << " (" << refused << ")\n"
                                    << readFile(file) << "\n" << dump;
        }
    }
}

}  // namespace
}  // namespace lalr
