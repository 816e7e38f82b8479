// Upgrade steps 73 to 81. Each step sends its type-bearing statements in the dialect of
// the database (desktop or SQL Server; none for the other types), then the statements
// without types (foreign keys, seed rows, updates, migrations) for every database type.
#include "schema/passos_73a81.h"

#include "platform/db/erro.h"

namespace schema {

namespace {

using C = ColunaDef;

// Builds the statements of one step in one dialect.
class Lista {
public:
    // The dialect and version are fixed for the life of the list, so one Lista serves one step in
    // one dialect. The statements keep the order of the calls, and that order is part of the step:
    // a later statement may need a table or column that an earlier call made.
    Lista(DialetoPasso d, int versao) : d_(d), v_(versao) {}
    // Used where the two dialects need a different statement, a different order or no statement at
    // all. False means the server dialect, since a step builds a typed list for these two dialects
    // and no other.
    bool access() const { return d_ == DialetoPasso::Access; }
    void criar(const QString& t, const QList<ColunaDef>& c) { l_ << sqlCriarTabela(d_, v_, t, c); }
    // Meant for report work tables, which are keyed by workstation as well as by their running
    // number. The foreign key at the end of step 81 relies on a NumeroHD column in a table made
    // here, although the column list passed in does not name it.
    void criarTrabalho(const QString& t, const QList<ColunaDef>& c) { l_ << sqlCriarTabelaTrabalho(d_, v_, t, c); }
    // Takes the same arguments as cada but goes through another builder, so the text of the
    // statements can differ. Which of the two a step uses is part of that step and should not be
    // changed for tidiness.
    void juntas(const QString& t, const QList<ColunaDef>& c) { l_ << sqlAdicionarColunas(d_, v_, t, c); }
    void cada(const QString& t, const QList<ColunaDef>& c) { l_ << sqlAdicionarColunaACada(d_, v_, t, c); }
    // Takes text as it stands, with no dialect applied. It suits statements that name no column
    // type, or those already inside a test of access().
    void sql(const QString& s) { l_ << s; }
    QStringList lista() const { return l_; }

private:
    // These two go along with each builder call, which needs the dialect to choose type names and
    // the version to know the step it writes for.
    DialetoPasso d_;
    int v_;
    QStringList l_;
};

// Gives every name in the list the same type, in the order of the names. The third argument is an
// explicit type text that goes with each of them: in step 76 the four stock columns of
// RelatorioComposicao all carry NUMERIC(22,10) NULL. Left out, it stays an empty string.
QList<ColunaDef> tipo(const QStringList& nomes, const QString& t, const QString& tSql = {})
{
    QList<ColunaDef> l;
    for (const QString& n : nomes) l << C{n, t, tSql};
    return l;
}

// The four audit columns that steps 75, 76, 77 and 80 append to new tables. A change here alters
// the tables of all four steps at once, so a column needed by one table belongs in that table's
// own list.
const QList<ColunaDef> kAuditoria4 = {
    {"UsuarioInclusao", "LONG"}, {"DataInclusao", "DATE"}, {"UsuarioAlteracao", "LONG"}, {"DataAlteracao", "DATE"}};

// The 27 state abbreviations, which do three jobs: they are the rate columns of TabelaICMSEstado,
// their position plus one is the key of each seeded row, and step 80 accepts no other text as a
// column name. Reordering them would change the row keys: SE is at index 25, so its row is 26, the
// number step 80 relies on.
const QStringList kUfs = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                          "PB", "PR", "PE", "PI", "RN", "RS", "RJ", "RO", "RR", "SC", "SP", "SE", "TO"};

// ----------------------------------------------------------------------------- 73

QStringList tipados73(DialetoPasso d)
{
    // Order matters in this list: tables come before the statements that need them, and the copy
    // and drop of SituacaoTributaria near the end must run exactly as listed.
    Lista l(d, 73);
    l.cada("ConfiguracaoUnidadeOperacional", {{"UtilizarRevendedorConsumidor", "YESNO"}});
    l.cada("Tela_GrupoUsuario", tipo({"PermitePesquisa", "PermiteInclusao", "PermiteAlteracao", "PermiteExclusao",
                                      "PermiteCompartilhamento"},
                                     "YESNO"));
    l.cada("Tela", {{"PermiteCompartilhamento", "YESNO"}});
    // Each column also carries an explicit type text, and the six are kept apart from kAuditoria4
    // because their names end in Auditoria and they include the user and date of an exclusion.
    const QList<ColunaDef> auditoria = {{"UsuarioInclusaoAuditoria", "LONG", "BIGINT NULL"},
                                        {"DataInclusaoAuditoria", "DATE", "DATETIME NULL"},
                                        {"UsuarioAlteracaoAuditoria", "LONG", "BIGINT NULL"},
                                        {"DataAlteracaoAuditoria", "DATE", "DATETIME NULL"},
                                        {"UsuarioExclusaoAuditoria", "LONG", "BIGINT NULL"},
                                        {"DataExclusaoAuditoria", "DATE", "DATETIME NULL"}};
    for (const char* t : {"Bairro", "Cidade", "Estado", "Pais", "ConfiguracaoUnidadeOperacional", "GrupoUsuario",
                          "Tela_GrupoUsuario"}) {
        // The same six columns reach the table in both dialects; just the builder differs, cada
        // for the desktop and juntas for the server. A new audit column added to the list above
        // therefore needs no change here.
        if (l.access())
            l.cada(t, auditoria);
        else
            l.juntas(t, auditoria);
    }
    l.cada("RelatorioProduto", {{"ClassificacaoNcm", "TEXT(20)"}, {"SituacaoTributariaICMS", "TEXT(5)"}});
    l.criar("ModalidadeBaseICMS", {{"ModalidadeBaseICMSID", "CHAVE"}, {"Descricao", "TEXT(100)"}});
    l.cada("Produto", {{"ControlarEstoque", "YESNO"}});
    l.cada("ProdutoAliquota", {{"ReducaoBCICMS", "DOUBLE"}, {"STICMSCalcular", "YESNO"}, {"STICMSAliquotaInterna", "DOUBLE"}, {"STICMSAliquotaMVA", "DOUBLE"}, {"STICMSReducaoBC", "DOUBLE"}, {"STICMSCodSiT", "TEXT(5)"}});
    l.cada("Pessoa", {{"Suframa", "TEXT(100)"}, {"UsuarioAutenticacao", "TEXT(255)"}, {"PortaSMTP", "TEXT(255)"}, {"ServidorAutenticacao", "YESNO"}, {"ServidorConexaoSSL", "YESNO"}});
    l.cada("TransacaoProduto",
           {{"ValorICMSZFM", "DOUBLE"}, {"ICMSSituacaoTributaria", "TEXT(5)"}, {"ModalidadeBaseICMSID", "LONG"}, {"TributacaoIPIID", "LONG"}, {"IPICodigoEnquadramento", "TEXT(5)"}, {"TributacaoPISID", "LONG"}, {"TributacaoCOFINSID", "LONG"}, {"ValorFrete", "DOUBLE"}, {"ValorSeguro", "DOUBLE"}, {"ValorDesconto", "DOUBLE"}, {"ValorOutrasDespesas", "DOUBLE"}, {"SNAliquotaICMS", "DOUBLE"}, {"SNValorICMS", "DOUBLE"}});
    // The extra column is wrapped in an explicit QList because a bare braced list cannot be an
    // operand of +. The result is one list with the seven numeric columns first and the text
    // column last.
    l.cada("PreviaTransacaoProduto", tipo({"ValorICMSZFM", "ValorDesconto", "PercentualMVAST", "ValorFrete",
                                           "ValorSeguro", "ValorOutrasDespesas", "ValorTotal"},
                                          "DOUBLE")
                                         + QList<ColunaDef>{{"ICMSSituacaoTributaria", "TEXT(5)"}});
    l.cada("Transacao", {{"ValorTotalICMSZFM", "DOUBLE"}, {"ValorTotalDesconto", "DOUBLE"}});
    // The server refuses nothing here, but its statement comes once the freight table exists.
    if (l.access()) l.cada("Transacao", {{"ModalidadeFreteID", "LONG"}});
    l.cada("PreviaTransacao",
           tipo({"ValorTotalICMSZFM", "ValorTotalDesconto", "ValorFrete", "ValorSeguro", "ValorOutrasDespesas"}, "DOUBLE"));
    l.cada("Natureza", {{"AreaLivreComercio", "YESNO"}});
    // The table gets 30 columns: its key, the state row it belongs to, the abbreviation of the
    // origin, and one DOUBLE for each of the 27 destinations. A rate is therefore found by
    // choosing a row for the origin and a column for the destination.
    QList<ColunaDef> icms = {{"TabelaICMSEstadoID", "CHAVE"}, {"EstadoID", "LONG"}, {"UFOrigem", "TEXT(2)"}};
    // The server form puts the abbreviations in brackets because one of them, TO, is a reserved
    // word in T-SQL and could not be a column name without them.
    for (const QString& uf : kUfs) icms << C{l.access() ? uf : QLatin1Char('[') + uf + QLatin1Char(']'), "DOUBLE"};
    l.criar("TabelaICMSEstado", icms);
    l.cada("Pessoa", {{"NFeUsuarioAutenticacao", "TEXT(255)"}, {"NFePortaSMTP", "TEXT(255)"}, {"NFeServidorAutenticacao", "YESNO"}, {"NFeServidorConexaoSSL", "YESNO"}, {"NFeSMTP", "TEXT(100)"}, {"NFeEmail", "TEXT(150)"},
                      // Holds the sealed form of the password, wider than the clear text.
                      {"NFeSenha", "TEXT(255)"}});
    l.cada("ConfiguracaoVendaRapida", {{"VendaPorComanda", "YESNO"}, {"NaturezaID", "LONG"}});
    l.cada("Transacao", {{"NumeroComandaVenda", "LONG"}});
    l.criar("Origem", {{"OrigemID", "CHAVE"}, {"Descricao", "TEXT(100)"}});
    l.criar("SituacaoTributaria",
            {{"SituacaoTributariaID", "CHAVE"}, {"TributacaoFederal", "LONG"}, {"Descricao", "TEXT(255)"}});
    l.cada("Produto", {{"OrigemID", "LONG"}, {"SituacaoTributariaID", "LONG"}});
    l.criar("ModalidadeFrete", {{"ModalidadeFreteID", "CHAVE"}, {"Descricao", "TEXT(100)"}});
    // Counterpart of the desktop statement further up. The two tests are opposites, so each
    // dialect adds ModalidadeFreteID exactly once; dropping either test would add the column twice
    // in one dialect.
    if (!l.access()) l.cada("Transacao", {{"ModalidadeFreteID", "LONG"}});
    // Rebuilds Produto.SituacaoTributaria as TEXT(5) without losing its values: park them in a
    // second column, drop the first, create it again, copy back, drop the second. Each copy has to
    // come before the drop that follows it. The conversion of products in msVersao73 reads the
    // rebuilt column, so the values must be back by then.
    l.cada("Produto", {{"SituacaoTributariaA", "TEXT(5)"}});
    l.sql("UPDATE Produto SET SituacaoTributariaA = SituacaoTributaria");
    l.sql("ALTER TABLE Produto DROP COLUMN SituacaoTributaria");
    l.cada("Produto", {{"SituacaoTributaria", "TEXT(5)"}});
    l.sql("UPDATE Produto SET SituacaoTributaria = SituacaoTributariaA");
    l.sql("ALTER TABLE Produto DROP COLUMN SituacaoTributariaA");
    // The four rates stay without a value from this step: msVersao73 fills other new columns but
    // writes nothing into these.
    l.cada("Natureza", tipo({"PISAliquota", "COFINSAliquota", "SNAliquotaTotal", "SNAliquotaICMS"}, "DOUBLE"));
    return l.lista();
}

// The rate from one state of origin to one destination in the seed of version 73.
double aliquotaInterestadual(const QString& origem, const QString& destino)
{
    // Origins in this list pay 12 towards another state of the list and 7 towards the rest;
    // origins outside it pay 12 towards any other state. SP to RJ gives 12, SP to BA gives 7 and
    // BA to SP gives 12. ES is not in the list, so SP to ES gives 7 and ES to SP gives 12.
    static const QStringList sulSudeste = {"MG", "PR", "RS", "RJ", "SC", "SP"};
    // Rates inside one state. The keys must match the list above: value() returns 0 for a key it
    // does not find, so a state added to the list alone would get a rate of 0 on its own sales,
    // with no error.
    static const QMap<QString, double> interna = {{"MG", 18}, {"PR", 18}, {"RS", 17}, {"RJ", 19}, {"SC", 17}, {"SP", 18}};
    if (sulSudeste.contains(origem)) {
        if (origem == destino) return interna.value(origem);
        return sulSudeste.contains(destino) ? 12.0 : 7.0;
    }
    // The remaining origins share one internal rate, so BA to BA gives 17. Step 80 later raises
    // this to 18 for some of them.
    return origem == destino ? 17.0 : 12.0;
}

void msVersao73(ContextoPasso& c)
{
    // The typed statements go first because what follows fills the tables and columns they create.
    // A database of neither dialect skips them and goes straight on to the seeds and updates,
    // which then need those tables and columns to be there already.
    if (c.dialetoAccess())
        executar(c, comandosTipados(73, DialetoPasso::Access));
    else if (c.dialetoSqlServer())
        executar(c, comandosTipados(73, DialetoPasso::SqlServer));

    {
        // Carries the setting from the row of client 7 over to the operating units. With no such
        // row the new column is left as it is; with one, the update has no WHERE and gives all
        // units the same 1 or 0. The flags are read before fechar() because the recordset is not
        // used after it.
        db::Recordset rs = consultar(c, "SELECT UtilizarRevendedorConsumidor FROM Configuracao WHERE ClienteID = 7");
        const bool temEmpresa = !rs.eof();
        const bool sim = temEmpresa && rs.campo(0).toBool();
        rs.fechar();
        if (temEmpresa)
            c.sql(QStringLiteral("UPDATE ConfiguracaoUnidadeOperacional SET UtilizarRevendedorConsumidor = %1").arg(sim ? 1 : 0));
    }
    // Writes an explicit 0 into the five new permission columns of all existing rows. The column
    // name goes into the text through arg(), which is fine for these fixed names but is no way to
    // pass data.
    for (const char* coluna : {"PermitePesquisa", "PermiteInclusao", "PermiteAlteracao", "PermiteExclusao",
                               "PermiteCompartilhamento"})
        c.sql(QStringLiteral("UPDATE Tela_GrupoUsuario SET %1 = 0").arg(QLatin1String(coluna)));
    const QList<QPair<int, QString>> modalidades = {{1, "M0 - Margem de valor agregado"},
                                                    {2, "M1 - Pauta (Valor)"},
                                                    {3, "M2 - Preço tabelado máximo (Valor)"},
                                                    {4, "M3 - Valor da Operação"}};
    // The ids are fixed by the list rather than drawn from a counter, because other statements
    // refer to them by number: the update of TransacaoProduto just below sets 4, the row "M3 -
    // Valor da Operação".
    for (const auto& [id, texto] : modalidades)
        c.sql(sqlInserirCodigo("ModalidadeBaseICMS", "ModalidadeBaseICMSID", id, texto));
    c.sql("UPDATE Produto SET ControlarEstoque = 1");
    c.sql("UPDATE TransacaoProduto SET ModalidadeBaseICMSID = 4");
    // The key is created before the rate rows go in, so the inserts below depend on Estado already
    // holding the ids 1 to 27 that they use.
    c.sql(sqlChaveEstrangeira("FK_TabelaICMSEstado_Estado", "TabelaICMSEstado", "EstadoID", "Estado", "EstadoID"));

    // EstadoID of each abbreviation, in the order of the state rows.
    static const QStringList estados = {"SP", "RJ", "PE", "CE", "SC", "MG", "PR", "MS", "ES", "RS", "BA", "AC", "AL", "AP",
                                        "AM", "DF", "GO", "MA", "MT", "PA", "PB", "PI", "RN", "RO", "RR", "SE", "TO"};
    // One row for each origin. The row key follows kUfs while EstadoID follows the list above, and
    // the two orders differ: AC is the first row but state 12, and SP is row 25 but state 1. Both
    // lists need the same 27 abbreviations, because indexOf gives -1 for one it lacks and the row
    // would then point to state 0.
    for (int i = 0; i < kUfs.size(); ++i) {
        const QString& origem = kUfs[i];
        QStringList colunas, valores;
        // Names and values grow side by side, which keeps each rate under its own destination. For
        // the SP row the pair for RJ is 12, the pair for SP is 18 and the pair for BA is 7.
        for (const QString& destino : kUfs) {
            colunas << destino;
            valores << literalNumero(aliquotaInterestadual(origem, destino));
        }
        // arg() with several strings replaces all the markers in one pass, so text put in for one
        // marker is not searched for the next. The joined lists fill %1 and %5, which puts the 27
        // rates after the three fixed columns in both halves of the statement.
        c.sql(QStringLiteral("INSERT INTO TabelaICMSEstado (TabelaICMSEstadoID, UFOrigem, EstadoID, %1) VALUES (%2, '%3', "
                             "%4, %5)")
                  .arg(colunas.join(", "), QString::number(i + 1), origem,
                       QString::number(estados.indexOf(origem) + 1), valores.join(", ")));
    }

    {
        // Copies the three tax codes of the operation nature into each transaction item that has
        // one. The inner join leaves out items whose NaturezaID matches no row, and those keep the
        // new columns as they were. Field 0 is the item id used in the WHERE; fields 1 to 3 are
        // the values.
        db::Recordset rs = consultar(c, "SELECT TransacaoProduto.TransacaoProdutoID, Natureza.TributacaoIPIID, "
                                        "Natureza.TributacaoPISID, Natureza.TributacaoCOFINSID FROM TransacaoProduto "
                                        "INNER JOIN Natureza ON TransacaoProduto.NaturezaID = Natureza.NaturezaID");
        // One update for each item, sent while the recordset is still open. On a large table this
        // is the long part of the step.
        while (!rs.eof()) {
            c.sql(QStringLiteral("UPDATE TransacaoProduto SET TributacaoIPIID = %1, TributacaoPISID = %2, "
                                 "TributacaoCOFINSID = %3 WHERE TransacaoProdutoID = %4")
                      .arg(literalInteiro(rs.campo(1)), literalInteiro(rs.campo(2)), literalInteiro(rs.campo(3)),
                           literalInteiro(rs.campo(0))));
            rs.moveNext();
        }
        rs.fechar();
    }
    c.sql(sqlChaveEstrangeira("FK_ConfiguracaoVendaRapida_Natureza", "ConfiguracaoVendaRapida", "NaturezaID", "Natureza",
                              "NaturezaID"));
    // Code 0 is a real origin and not a sign for "none". Step 76 rewrites these three texts and
    // adds 3 to 7; step 77 adds 8 and rewrites 0 and 3. The texts a fully upgraded database shows
    // are therefore the later ones.
    const QList<QPair<int, QString>> origens = {{0, "Nacional"},
                                                {1, "Estrangeira - Importação Direta"},
                                                {2, "Estrangeira - Adquirida no Mercado Interno"}};
    for (const auto& [id, texto] : origens) c.sql(sqlInserirCodigo("Origem", "OrigemID", id, texto));

    // A row of the seed: the code doubles as the key of the table, and federal goes to
    // TributacaoFederal. In the data below the codes up to 90 carry 3 and the three-digit ones
    // carry 2.
    struct Situacao {
        int id, federal;
        const char* texto;
    };
    // Code 60 is not among these rows; step 74 inserts it. The conversion of products below has to
    // keep to codes that exist at this point.
    static const Situacao situacoes[] = {
        {0, 3, "Tributada Integralmente"},
        {10, 3, "Tributada e com Cobrança do ICMS por Substituição Tributária"},
        {20, 3, "Com Redução de Base de Cálculo"},
        {30, 3, "Isenta ou não Tributada e com Cobrança do ICMS por Substituição Tributária"},
        {40, 3, "Isenta"},
        {41, 3, "Não Tributada"},
        {50, 3, "Suspensão"},
        {51, 3, "Diferimento"},
        {70, 3, "Com redução de Base de Cálculo e Cobrança do ICMS por Substituição Tributária"},
        {90, 3, "Outras"},
        {101, 2, "Tributada pelo Simples Nacional com permissão de crédito"},
        {102, 2, "Tributada pelo Simples Nacional sem permissão de crédito"},
        {103, 2, "Isenção do ICMS no Simples Nacional para faixa de receita bruta"},
        {201, 2, "Tributada pelo Simples Nacional com permissão de crédito e com cobrança do ICMS por substituição tributária"},
        {202, 2, "Tributada pelo Simples Nacional sem permissão de crédito  e com cobrança do ICMS por substituição tributária"},
        {203, 2, "Isenção do ICMS no Simples Nacional para faixa de receita bruta e com cobrança do ICMS por substituição tributária"},
        {300, 2, "Imune"},
        {400, 2, "Não tributada pelo Simples Nacional"},
        {500, 2, "ICMS cobrado anteriormente por substituição tributária (substituído) ou por antecipação"},
        {900, 2, "Outros"},
    };
    // The texts are UTF-8 literals with accents, so they are decoded with fromUtf8; reading them
    // as Latin-1 would store broken characters.
    for (const Situacao& s : situacoes)
        c.sql(QStringLiteral("INSERT INTO SituacaoTributaria (SituacaoTributariaID, TributacaoFederal, Descricao) VALUES "
                             "(%1, %2, %3)")
                  .arg(QString::number(s.id), QString::number(s.federal), literalTexto(QString::fromUtf8(s.texto))));

    {
        // Splits the old three-character code of each product into the two new references: the
        // first character gives the origin and the next two the tax situation. "010" becomes
        // origin 0 and situation 10, "141" becomes 1 and 41, and "200" becomes 2 and 0.
        db::Recordset rs = consultar(c, "SELECT ProdutoID, SituacaoTributaria FROM Produto");
        // The two-digit codes taken over as they are. Anything else falls to 90, "Outras". That
        // includes 60, whose row does not exist until step 74, so a product with "060" gets origin
        // 0 and situation 90.
        static const QStringList conhecidas = {"00", "10", "20", "30", "40", "41", "50", "51", "70"};
        while (!rs.eof()) {
            const QString codigo = rs.campo(1).toString();
            // An empty code gives a null QChar, since at(0) on an empty string is not allowed. It
            // equals neither '0' nor '1', so the product gets origin 2, as does any code that
            // starts with another character.
            const QChar primeiro = codigo.isEmpty() ? QChar() : codigo.at(0);
            const int origem = primeiro == QLatin1Char('0') ? 0 : primeiro == QLatin1Char('1') ? 1
                                                                                               : 2;
            // mid() returns what there is when the text is short, so no length test is needed. The
            // code "00" leaves just "0", which is not a known pair, and the product gets 90; an
            // empty code ends there too.
            const QString par = codigo.mid(1, 2);
            const int situacao = conhecidas.contains(par) ? par.toInt() : 90;
            const QString id = literalInteiro(rs.campo(0));
            c.sql(QStringLiteral("UPDATE Produto SET OrigemID = %1 WHERE ProdutoID = %2").arg(QString::number(origem), id));
            c.sql(QStringLiteral("UPDATE Produto SET SituacaoTributariaID = %1 WHERE ProdutoID = %2")
                      .arg(QString::number(situacao), id));
            rs.moveNext();
        }
        rs.fechar();
    }
    // Codes 0, 1, 2 and 9 are kept as ids, with a gap between them. The rows go in before the
    // foreign key from Transacao is created, so that the key finds its referenced rows.
    const QList<QPair<int, QString>> fretes = {{0, "Por conta do emitente"},
                                               {1, "Por conta do destinatário/remetente"},
                                               {2, "Por conta de terceiros"},
                                               {9, "Sem frete"}};
    for (const auto& [id, texto] : fretes) c.sql(sqlInserirCodigo("ModalidadeFrete", "ModalidadeFreteID", id, texto));
    c.sql(sqlChaveEstrangeira("FK_Transacao_ModalidadeFrete", "Transacao", "ModalidadeFreteID", "ModalidadeFrete",
                              "ModalidadeFreteID"));
    // Screen numbers are shared out among the steps: 123 and 124 here, 125 to 128 in step 74, 129
    // to 134 in step 75, 135 to 195 in step 76 and 196 to 199 in step 77. A new screen needs a
    // number outside these ranges.
    c.sql(sqlInserirTela(123, "Gerenciamento de Nota Fiscal Eletrônica", "frmNFeGerenciador"));
    c.sql("INSERT INTO Tela (TelaID, Descricao, NomeForm, PermiteCompartilhamento) VALUES (124, 'Grupos de Usuários', "
          "'GrupoUsuarioFRM', 0)");

    // Code and text of each row, kept as a string pair because the code serves twice: as the
    // number of the id and as part of the description. The same list feeds both contribution
    // tables.
    static const char* const entradas[][2] = {
        {"49", "Outras Operações de Saída"},
        {"50", "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno"},
        {"51", "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Não Tributada no Mercado Interno"},
        {"52", "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita de Exportação"},
        {"53", "Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno"},
        {"54", "Operação com Direito a Crédito - Vinculada a Receitas Tributadas no Mercado Interno e de Exportação"},
        {"55", "Operação com Direito a Crédito - Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação"},
        {"56", "Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de Exportação"},
        {"60", "Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Tributada no Mercado Interno"},
        {"61", "Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Não-Tributada no Mercado Interno"},
        {"62", "Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita de Exportação"},
        {"63", "Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno"},
        {"64", "Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas no Mercado Interno e de Exportação"},
        {"65", "Crédito Presumido - Operação de Aquisição Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação"},
        {"66", "Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de Exportação"},
        {"67", "Crédito Presumido - Outras Operações"},
        {"70", "Operação de Aquisição sem Direito a Crédito"},
        {"71", "Operação de Aquisição com Isenção"},
        {"72", "Operação de Aquisição com Suspensão"},
        {"73", "Operação de Aquisição a Alíquota Zero"},
        {"74", "Operação de Aquisição sem Incidência da Contribuição"},
        {"75", "Operação de Aquisição por Substituição Tributária"},
        {"98", "Outras Operações de Entrada"},
    };
    // The letter selects the table and also starts the description. For "P" and "49" the row goes
    // to TributacaoPIS with TributacaoPISID 49 and the text "P49 - Outras Operações de Saída"; for
    // "C" it goes to TributacaoCOFINS with the text starting "C49". The key column is the table
    // name plus ID, so a third table would have to follow that pattern.
    for (const char* letra : {"P", "C"}) {
        const QString tabela = QLatin1String(letra) == QLatin1String("P") ? QStringLiteral("TributacaoPIS")
                                                                          : QStringLiteral("TributacaoCOFINS");
        for (const auto& e : entradas)
            c.sql(sqlInserirCodigo(tabela, tabela + "ID", QString::fromLatin1(e[0]).toLong(),
                                   QLatin1String(letra) + QLatin1String(e[0]) + " - " + QString::fromUtf8(e[1])));
    }
}

// ----------------------------------------------------------------------------- 74

QStringList tipados74(DialetoPasso d)
{
    Lista l(d, 74);
    // The three PIS substitution columns are spelled PISBaseST and so on for the desktop and
    // PisBaseST for the server. The other columns of the list have one spelling, so just the
    // prefix varies.
    const QString pis = d == DialetoPasso::Access ? QStringLiteral("PIS") : QStringLiteral("Pis");
    l.juntas("TransacaoProduto", {{"MotivoDesICMSID", "LONG"}, {"ValorICMSDes", "DOUBLE"}, {pis + "BaseST", "DOUBLE"}, {pis + "AliquotaST", "DOUBLE"}, {pis + "ValorST", "DOUBLE"}, {"COFINSBaseST", "DOUBLE"}, {"COFINSAliquotaST", "DOUBLE"}, {"COFINSValorST", "DOUBLE"}});
    l.cada("Transacao", {{"ChaveNFeEntrada", "TEXT(50)"}});
    // These six numbers are filled by the updates at the end of msVersao74 and changed again in
    // steps 75 and 77.
    l.juntas("Estado", tipo({"RetDataSefaz", "RetDataQtDig", "RetHoraSefaz", "RetHoraQtDig", "RetProtSefaz",
                             "RetProtQtDig"},
                            "LONG"));
    // The key is the operating unit itself and not a number of its own, so a unit has at most one
    // row of settings. Step 80 uses this to reach the settings of unit 7 directly.
    l.criar("ConfiguracaoNFe",
            {{"UnidadeOperacionalID", "CHAVE"}, {"AtualizarSistema", "LONG"}, {"Ambiente", "LONG"}, {"NumeroCertificado", "TEXT(100)"}, {"TipoEmissao", "LONG"}, {"FormatoDANFE", "LONG"}, {"AtivaTrace", "YESNO"}, {"EnviarNFeEmail", "YESNO"}, {"LogoTipoNFe", "TEXT(255)"}, {"NFeStatusServico", "TEXT(200)"}, {"NFeRecepcao", "TEXT(200)"}, {"NFeRetRecepcao", "TEXT(200)"}, {"NFeCancelamento", "TEXT(200)"}, {"NFeInutilizacao", "TEXT(200)"}, {"NFeConsultaProtocolo", "TEXT(200)"}, {"EmailPadraoEnvio", "LONG"}, {"EmailEndereco", "TEXT(255)"}, {"EmailSMTP", "TEXT(255)"}, {"EmailPortaSMTP", "LONG"}, {"EmailServidorAutenticar", "YESNO"}, {"EmailServidorConexaoSSL", "YESNO"}, {"EmailNomeUsuario", "TEXT(200)"},
             // The two passwords hold their sealed form, wider than the clear text.
             {"EmailSenhaUsuario", "TEXT(255)"},
             {"EmailServidorProxy", "TEXT(50)"},
             {"EmailProxyPorta", "LONG"},
             {"EmailProxyusuario", "TEXT(200)"},
             {"EmailProxySenha", "TEXT(255)"},
             {"DANFEDesconto", "LONG"},
             {"DANFECanhoto", "LONG"},
             {"DadosAdFonte", "LONG"},
             {"ContigenciaData", "DATE"},
             {"ContigenciaHora", "TEXT(4)"},
             {"ContigenciaJustificativa", "TEXT(255)"}});
    l.cada("NotaFiscal", {{"ProtocoloCancelamento", "TEXT(20)"}, {"DataCancelamento", "DATE"}, {"HoraCancelamento", "TEXT(8)"}});
    l.cada("Transacao", {{"NFeFinalidade", "LONG"}, {"NFePagamento", "LONG"}, {"NFeReferenciada", "TEXT(50)"}});
    l.cada("CondicaoPagamento", {{"AdministradoraID", "LONG"}, {"FormaPagtoNFe", "LONG"}});
    l.cada("Pessoa", {{"RegimeTributario", "LONG"}});
    // These columns are filled by an update placed right behind the statement that adds them. The
    // pair must stay in that order, and since it belongs to the typed list it is sent for the two
    // dialects and not for other databases, unlike the updates in msVersao74.
    l.cada("Configuracao", {{"PermitirTodosCRM", "YESNO"}});
    l.sql("UPDATE Configuracao SET PermitirTodosCRM = 1");
    l.cada("Configuracao", {{"QuantidadeCasasProdutos", "LONG"}});
    l.sql("UPDATE Configuracao SET QuantidadeCasasProdutos = 3");
    l.cada("Ocorrencia", {{"DetalhamentoResposta", "MEMO"}});
    // A lone dot stands for an empty memo, the same mark that steps 80 and 81 write into the memos
    // of transactions. The column has just been created, so an update without a WHERE overwrites
    // nothing.
    l.sql("UPDATE Ocorrencia SET DetalhamentoResposta = '.'");
    l.cada("TabelaPreco", {{"ProdutoGradeID", "LONG"}});

    // The tables of this group are created in no order of dependence: this one points to
    // TerOrdemProducao, which comes later in the list. That works because the column lists hold
    // plain numbers and msVersao74 adds the foreign keys once all the tables exist.
    l.criar("TerControleProducao", {{"TerControleProducaoID", "CHAVE"},
                                    {"UnidadeOperacionalID", "LONG", "BIGINT NOT NULL"},
                                    {"TerOrdemProducaoID", "LONG"},
                                    {"DataProducaoInicio", "DATE"},
                                    {"DataProducaoTermino", "DATE"},
                                    {"SituacaoID", "LONG"},
                                    {"OutrasOBS", "MEMO"}});
    l.criar("TerControleProdutoProprio",
            {{"TerControleProdutoProprioID", "CHAVE"}, {"TerControleProducaoApontamentoID", "LONG"}, {"TransacaoProdutoSaidaID", "LONG"}, {"ProdutoID", "LONG"}, {"ProdutoGradeID", "LONG"}, {"QuantidadeProprio", "DOUBLE"}});
    l.criar("TerControleProdutoTerceiro",
            {{"TerControleProdutoTerceiroID", "CHAVE"}, {"TerControleProducaoApontamentoID", "LONG"}, {"ProdutoID", "LONG"}, {"ProdutoGradeID", "LONG"}, {"QuantidadeTerceiro", "DOUBLE"}, {"TransacaoProdutoEntradaID", "LONG"}, {"TransacaoProdutoSaidaID", "LONG"}});
    l.criar("TerControleProducaoApontamento",
            {{"TerControleProducaoApontamentoID", "CHAVE"}, {"TerControleProducaoID", "LONG"}, {"PessoaResponsavelID", "LONG"}, {"CentroCustoID", "LONG"}, {"DataProducao", "DATE"}, {"HoraInicio", "TEXT(4)"}, {"HoraTermino", "TEXT(4)"}, {"ProdutoID", "LONG"}, {"ProdutoGradeID", "LONG"}, {"QuantidadeProduzida", "DOUBLE"}, {"TransacaoID", "LONG"}, {"TransacaoRemessaID", "LONG"}});
    l.criar("TerOrdemProducao",
            {{"TerOrdemProducaoID", "CHAVE"}, {"UnidadeOperacionalID", "LONG"}, {"ClienteID", "LONG"}, {"DataEmissao", "DATE"}, {"CentroCustoID", "LONG"}, {"NumeroPedido", "TEXT(30)"}, {"DataProducaoPrevista", "DATE"}, {"DataProducaoTermino", "DATE"}, {"TabelaPrecoID", "LONG"}, {"TotalServico", "DOUBLE"}, {"TotalProduto", "DOUBLE"}, {"TotalOS", "DOUBLE"}, {"OutrasOBS", "MEMO"}});
    // Three lists are joined so that runs of columns with one type need naming just once. The
    // order of the parts is the order of the columns in the table: key and references, then the
    // four amounts, then the three drawing texts.
    l.criar("TerOrdemProdutoProduzir",
            QList<ColunaDef>{{"TerOrdemProdutoProduzirID", "CHAVE"}, {"TerOrdemProducaoID", "LONG"}, {"ProdutoID", "LONG"}, {"ProdutoGradeID", "LONG"}}
                + tipo({"Quantidade", "ValorOriginal", "ValorUnitario", "ValorTotal"}, "DOUBLE")
                + tipo({"Desenho1", "Desenho2", "Desenho3"}, "TEXT(255)"));
    l.criar("TerOrdemProdutoProprio",
            QList<ColunaDef>{{"TerOrdemProdutoProprioID", "CHAVE"}, {"TerOrdemProdutoProduzirID", "LONG"}, {"ProdutoID", "LONG"}, {"ProdutoGradeID", "LONG"}}
                + tipo({"QuantidadePropria", "ValorOriginal", "ValorUnitario", "ValorTotal"}, "DOUBLE"));
    l.criar("TerOrdemProdutoTerceiro",
            {{"TerOrdemProdutoTerceiroID", "CHAVE"}, {"TerOrdemProdutoProduzirID", "LONG"}, {"ProdutoID", "LONG"}, {"ProdutoGradeID", "LONG"}, {"TransacaoProdutoID", "LONG"}, {"QuantidadeUtilizar", "DOUBLE"}});

    // The quantities and amounts of this work table are text, so they hold values already
    // formatted for printing and cannot be summed in SQL. The same goes for RelatorioCtrProducao
    // below.
    l.criarTrabalho("RelatorioOPS",
                    {{"RelatorioOPSID", "CHAVE"}, {"TerOrdemProducaoID", "LONG"}, {"PPCabecalho", "TEXT(255)"}, {"PPReferencia", "TEXT(50)"}, {"PPDescricao", "TEXT(100)"}, {"PPQuantidade", "TEXT(20)"}, {"PPValorUnitario", "TEXT(20)"}, {"PPValorTotal", "TEXT(20)"}, {"PCCabecalho", "TEXT(255)"}, {"PCReferencia", "TEXT(50)"}, {"PCDescricao", "TEXT(100)"}, {"PCPedido", "TEXT(20)"}, {"PCNFEntrada", "TEXT(20)"}, {"PCQuantidade", "TEXT(20)"}, {"PVCabecalho", "TEXT(255)"}, {"PVReferencia", "TEXT(50)"}, {"PVDescricao", "TEXT(100)"}, {"PVQuantidade", "TEXT(20)"}, {"PVValorUnitario", "TEXT(20)"}, {"PVValorTotal", "TEXT(20)"}});
    l.criarTrabalho("RelatorioCtrProducao",
                    {{"RelatorioCtrProducaoID", "CHAVE"}, {"TerOrdemProducaoID", "LONG", "BIGINT"}, {"PPCabecalho", "TEXT(255)"}, {"PPReferencia", "TEXT(50)"}, {"PPDescricao", "TEXT(100)"}, {"PPQuantidadeProduzir", "TEXT(20)"}, {"PPQuantidadeProduzida", "TEXT(20)"}, {"APCabecalho", "TEXT(255)"}, {"APData", "TEXT(10)"}, {"APReferencia", "TEXT(50)"}, {"APQuantidade", "TEXT(20)"}, {"APHoraInicio", "TEXT(5)"}, {"APHoraTermino", "TEXT(5)"}, {"APHoraTotal", "TEXT(5)"}, {"PCCabecalho", "TEXT(255)"}, {"PCReferencia", "TEXT(50)"}, {"PCDescricao", "TEXT(100)"}, {"PCNFEntrada", "TEXT(20)"}, {"PCQuantidade", "TEXT(20)"}, {"PVCabecalho", "TEXT(255)"}, {"PVReferencia", "TEXT(50)"}, {"PVDescricao", "TEXT(100)"}, {"PVQuantidade", "TEXT(20)"}});
    return l.lista();
}

void msVersao74(ContextoPasso& c)
{
    // Typed statements first: the tables on both ends of many of the foreign keys below are
    // created by them.
    if (c.dialetoAccess())
        executar(c, comandosTipados(74, DialetoPasso::Access));
    else if (c.dialetoSqlServer())
        executar(c, comandosTipados(74, DialetoPasso::SqlServer));

    // The tables that receive foreign keys in this step are all new in it, so they have no old
    // rows that could break a constraint. The referenced tables Transacao, TransacaoProduto and
    // CentroCusto come from earlier steps.
    c.sql(sqlChaveEstrangeira("FK_TerControleProducao_TerOrdemProducao", "TerControleProducao", "TerOrdemProducaoID",
                              "TerOrdemProducao", "TerOrdemProducaoID"));
    c.sql(sqlChaveEstrangeira("FK_TerOrdemProdutoProduzir_TerOrdemProducao", "TerOrdemProdutoProduzir",
                              "TerOrdemProducaoID", "TerOrdemProducao", "TerOrdemProducaoID"));
    c.sql(sqlChaveEstrangeira("FK_TerOrdemProdutoTerceiro_TransacaoProduto", "TerOrdemProdutoTerceiro",
                              "TransacaoProdutoID", "TransacaoProduto", "TransacaoProdutoID"));
    c.sql(sqlChaveEstrangeira("FK_TerControleProdutoTerceiro_TransacaoProdutoEntrada", "TerControleProdutoTerceiro",
                              "TransacaoProdutoEntradaID", "TransacaoProduto", "TransacaoProdutoID"));
    c.sql(sqlChaveEstrangeira("FK_TerControleProdutoTerceiro_TransacaoProdutoSaida", "TerControleProdutoTerceiro",
                              "TransacaoProdutoSaidaID", "TransacaoProduto", "TransacaoProdutoID"));
    c.sql(sqlChaveEstrangeira("FK_TerControleProdutoProprio_TransacaoProdutoSaida", "TerControleProdutoProprio",
                              "TransacaoProdutoSaidaID", "TransacaoProduto", "TransacaoProdutoID"));
    c.sql(sqlChaveEstrangeira("FK_TerControleProducaoApontamento_TerControleProducao", "TerControleProducaoApontamento",
                              "TerControleProducaoID", "TerControleProducao", "TerControleProducaoID"));
    c.sql(sqlChaveEstrangeira("FK_TerControleProducaoApontamento_Transacao", "TerControleProducaoApontamento",
                              "TransacaoID", "Transacao", "TransacaoID"));
    c.sql(sqlChaveEstrangeira("FK_TerControleProdutoTerceiro_TerControleProducaoApontamento",
                              "TerControleProdutoTerceiro", "TerControleProducaoApontamentoID",
                              "TerControleProducaoApontamento", "TerControleProducaoApontamentoID"));
    c.sql(sqlChaveEstrangeira("FK_TerControleProdutoProprio_TerControleProducaoApontamento",
                              "TerControleProdutoProprio", "TerControleProducaoApontamentoID",
                              "TerControleProducaoApontamento", "TerControleProducaoApontamentoID"));
    c.sql(sqlChaveEstrangeira("FK_TerOrdemProducao_CentroCusto", "TerOrdemProducao", "CentroCustoID", "CentroCusto",
                              "CentroCustoID"));
    // Completes the codes seeded in step 73, with 3 in TributacaoFederal like the other two-digit
    // codes.
    c.sql("INSERT INTO SituacaoTributaria (SituacaoTributariaID, TributacaoFederal, Descricao) VALUES (60, 3, "
          "'ICMS cobrado anteriormente por substituição tributária')");
    // Sets SensoID from the first digit of the code: 1 to 3 give 1, and 5 to 7 give 2. A code such
    // as 1102 gets 1 and 5102 gets 2. Codes that start with another digit match neither update and
    // keep the value they have.
    c.sql("UPDATE Natureza SET SensoID = 1 WHERE Codigo LIKE '1%' OR Codigo LIKE '2%' OR Codigo LIKE '3%'");
    c.sql("UPDATE Natureza SET SensoID = 2 WHERE Codigo LIKE '5%' OR Codigo LIKE '6%' OR Codigo LIKE '7%'");
    c.sql(sqlInserirTela(125, "Gerenciador de Contas a Receber/Pagar", "frmGerenciadorContas"));
    c.sql(sqlInserirTela(126, "Controle de Produção - Gestão de Materias de Terceiros.", "frmContrBenef"));
    c.sql(sqlInserirTela(127, "Gerenciador - Central de Relacionamentos", "frmCRMCli"));
    c.sql(sqlInserirTela(128, "Aprovação de Orçamentos / Pedidos / Ordens de Serviço", "frmAprova"));
    // The general values go to all states and the next update then replaces them for the state
    // with EstadoIBGE 23. Swapped, the general update would wipe out the exception. Steps 75 and
    // 77 write these columns again, so the values here last just until then.
    c.sql("UPDATE Estado SET RetDataSefaz = 26, RetDataQtDig = 10, RetHoraSefaz = 37, RetHoraQtDig = 8, "
          "RetProtSefaz = 46, RetProtQtDig = 15");
    c.sql("UPDATE Estado SET RetDataSefaz = 79, RetDataQtDig = 10, RetHoraSefaz = 90, RetHoraQtDig = 8, "
          "RetProtSefaz = 99, RetProtQtDig = 15 WHERE EstadoIBGE = 23");
}

// ----------------------------------------------------------------------------- 75

QStringList tipados75(DialetoPasso d)
{
    Lista l(d, 75);
    l.criar("RequisicaoItens",
            {{"RequisicaoItensID", "CHAVE"}, {"RequisicaoID", "LONG"}, {"ProdutoID", "LONG"}, {"Quantidade", "DOUBLE"}});
    l.criar("FonteNegocio", {{"FonteNegocioID", "CHAVE"}, {"Descricao", "TEXT(50)"}});
    l.cada("ConfiguracaoNFe", {{"NFeRecepcaoEvento", "TEXT(200)"}, {"FusoHorario", "LONG"}, {"DataHorVeraoI", "DATE"}, {"DataHorVeraoF", "DATE"}});
    l.cada("Configuracao", tipo({"OrigemPercentualComissao", "OrigemPagamentoComissao", "BloquearLancamentoOrcado",
                                 "QuantidadeCasasValorUnitario"},
                                "LONG"));
    l.cada("Transacao", QList<ColunaDef>{{"BaseComissao", "DOUBLE"}, {"BaseDescontoComissao", "DOUBLE"}, {"AliquotaComissaoAplicada", "DOUBLE"}, {"ValorComissao", "DOUBLE"}, {"ComissaoProcessada", "TEXT(3)"}, {"ComissaoProcessamentoID", "LONG"}, {"ComissaoLancamentoID", "LONG"}, {"DataEntrada", "DATE"}, {"SerieNFEntrada", "LONG"}, {"FonteNegocioID", "LONG"}, {"SituacaoNFeID", "LONG"}});
    // One list for products and services, and the start of the one for Lancamento, so that the
    // four commission amounts have the same names and type in the three tables. Transacao has its
    // own copy of these names in the list above, which must be changed along with this one.
    const QList<ColunaDef> comissao =
        tipo({"BaseComissao", "BaseDescontoComissao", "AliquotaComissaoAplicada", "ValorComissao"}, "DOUBLE");
    l.cada("TransacaoProduto", comissao);
    l.cada("TransacaoServico", comissao);
    l.cada("Lancamento", comissao + QList<ColunaDef>{{"ValorComissaoIRF", "DOUBLE"}, {"ComissaoProcessamentoID", "LONG"}, {"ComissaoLancamentoID", "LONG"}});
    l.criar("ComissaoProcessamento",
            QList<ColunaDef>{{"ComissaoProcessamentoID", "CHAVE"}, {"UnidadeOperacionalID", "LONG"}, {"DataProcessamento", "DATE"}, {"DataInicio", "DATE"}, {"DataFinal", "DATE"}, {"CentroCustoID", "LONG"}, {"PlanoContaID", "LONG"}, {"TipoLancamentoID", "LONG"}, {"DataVencimento", "DATE"}}
                + kAuditoria4);
    // Builds numbered columns with two digits, Valor01 to Valor07 and Data01 to Data03. In arg()
    // the 2 is the width, the 10 the number base and '0' the fill, so 3 becomes "03". Queries have
    // to use the padded names.
    QList<ColunaDef> diversos;
    for (int i = 1; i <= 7; ++i) diversos << C{QStringLiteral("Valor%1").arg(i, 2, 10, QLatin1Char('0')), "DOUBLE"};
    for (int i = 1; i <= 3; ++i) diversos << C{QStringLiteral("Data%1").arg(i, 2, 10, QLatin1Char('0')), "DATE"};
    l.cada("RelatorioDiversos", diversos);
    // A year is one row with a column for each month, so a query for one month has to choose the
    // column and not a row.
    l.criar("PrevisaoOrcamentaria",
            QList<ColunaDef>{{"PrevisaoOrcamentariaID", "CHAVE"}, {"UnidadeOperacionalID", "LONG"}, {"CentroCustoID", "LONG"}, {"AnoPrevisto", "LONG"}}
                + tipo({"Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
                        "Outubro", "Novembro", "Dezembro"},
                       "DOUBLE")
                + kAuditoria4);
    l.criar("LancamentoFinanceiroPadrao",
            QList<ColunaDef>{{"LancamentoFinanceiroPadraoID", "CHAVE"}, {"Descricao", "TEXT(100)"}, {"TipoOperacao", "LONG"}, {"CentroCustoID", "LONG"}, {"PlanoContaID", "LONG"}, {"TipoContaOrigem", "LONG"}, {"CodigoContaOrigem", "LONG"}, {"TipoContaDestino", "LONG"}, {"CodigoContaDestino", "LONG"}, {"TipoLancamentoID", "LONG"}, {"NumeroDocumento", "TEXT(50)"}, {"Historico", "TEXT(150)"}}
                + kAuditoria4);
    // Has the user and date of inclusion but not the two alteration columns, so kAuditoria4 cannot
    // be used for this table.
    l.criar("NotaFiscalCCe",
            {{"NotaFiscalCCeID", "CHAVE"}, {"NotaFiscalID", "LONG"}, {"Sequencia", "LONG"}, {"DataEvento", "DATE"}, {"HoraEvento", "TEXT(8)"}, {"ChaveCCe", "TEXT(150)"}, {"Protocolo", "TEXT(100)"}, {"Motivo", "TEXT(150)"}, {"Correcao", "MEMO"}, {"xProcessamento", "TEXT(150)"}, {"IDRetorno", "TEXT(100)"}, {"DataAutorizacao", "DATE"}, {"HoraAutorizacao", "TEXT(8)"}, {"UsuarioInclusao", "LONG"}, {"DataInclusao", "DATE"}});
    l.cada("PreviaTransacao", {{"SituacaoID", "LONG"}});
    l.cada("Natureza", {{"TributacaoSemICMS", "LONG"}, {"TributacaoSemIPI", "LONG"}});
    // Created after Transacao has received its SituacaoNFeID column. The order does no harm, as
    // this step adds no foreign key between the two.
    l.criar("SituacaoNFe", {{"SituacaoNFeID", "CHAVE"}, {"Descricao", "TEXT(100)"}});
    return l.lista();
}

void msVersao75(ContextoPasso& c)
{
    // The seeds below need FonteNegocio and SituacaoNFe from the typed list, and the updates need
    // the new commission columns, so this part cannot move down.
    if (c.dialetoAccess())
        executar(c, comandosTipados(75, DialetoPasso::Access));
    else if (c.dialetoSqlServer())
        executar(c, comandosTipados(75, DialetoPasso::SqlServer));

    // Id 1, direct sale, is the value that the last statement of this step gives to all existing
    // transactions.
    const QList<QPair<int, QString>> fontes = {{1, "1 - Venda Direta"}, {2, "2 - Indicação"}, {3, "3 - Prospecção"}, {4, "4 - Distribuidor"}, {5, "5 - Internet"}};
    for (const auto& [id, texto] : fontes) c.sql(sqlInserirCodigo("FonteNegocio", "FonteNegocioID", id, texto));
    // Continues the fixed ids of Situacao; step 76 goes on with 29 to 32. The list is a temporary
    // named directly in the loop header, which keeps it alive until the loop ends.
    for (const auto& [id, texto] : QList<QPair<int, QString>>{{26, "Rascunho"}, {27, "Enviado"}, {28, "Encerrado"}})
        c.sql(sqlInserirCodigo("Situacao", "SituacaoID", id, texto));
    // Model 103 goes in before series 21, which refers to it. The ids of SerieNF are fixed as
    // well: 21 and 22 here, 23 to 25 in step 77.
    c.sql(sqlInserirCodigo("ModeloNF", "ModeloNFID", 103, "Nota Fiscal de Serviço Eletrônica, NFSe"));
    c.sql("INSERT INTO SerieNF (SerieNFID, ModeloNFID, Serie, Descricao) VALUES (21, 103, 0, 'Sem Controle')");
    c.sql("INSERT INTO SerieNF (SerieNFID, ModeloNFID, Serie, Descricao) VALUES (22, 55, 900, 'Série 900')");
    const QList<QPair<int, QString>> situacoesNFe = {
        {0, "00-Regular"}, {1, "01-Regular Extemporâneo"}, {2, "02-Cancelado"}, {3, "03-Cancelado Extemporâneo"}, {4, "04-NFE ou CTe Denegado"}, {5, "05-NFE ou CTe Numeração Inutilizada"}, {6, "06-Fiscal Complementar"}, {7, "07-Fiscal Complementar Extemporâneo"}, {8, "08-Regime Especial ou Especifica"}};
    for (const auto& [id, texto] : situacoesNFe) c.sql(sqlInserirCodigo("SituacaoNFe", "SituacaoNFeID", id, texto));
    // Sets three of the four columns this step adds to Configuracao. QuantidadeCasasValorUnitario
    // gets no value here, so code that reads it has to cope with a column nobody has filled yet.
    c.sql("UPDATE Configuracao SET OrigemPercentualComissao = 1, OrigemPagamentoComissao = 1, BloquearLancamentoOrcado = 1");
    c.sql(sqlInserirCodigo("ClassePessoa", "ClassePessoaID", 12, "Contato"));
    c.sql(sqlChaveEstrangeira("FK_PrevisaoOrcamentaria_CentroCusto", "PrevisaoOrcamentaria", "CentroCustoID",
                              "CentroCusto", "CentroCustoID"));
    c.sql(sqlChaveEstrangeira("FK_NotaFiscalCCe_NotaFiscal", "NotaFiscalCCe", "NotaFiscalID", "NotaFiscal",
                              "NotaFiscalID"));
    c.sql(sqlChaveEstrangeira("FK_PreviaTransacao_Situacao", "PreviaTransacao", "SituacaoID", "Situacao", "SituacaoID"));
    c.sql(sqlChaveEstrangeira("FK_RequisicaoItens_Requisicao", "RequisicaoItens", "RequisicaoID", "Requisicao",
                              "RequisicaoID"));
    // Existing rows get 0 as the number of their commission run, a value for which this step
    // creates no row. No foreign key is declared on this column in steps 75 to 81, and one added
    // later would have to deal with these zeros first. The last update of the step does the same
    // for Transacao.
    c.sql("UPDATE Lancamento SET ComissaoProcessamentoID = 0");
    c.sql("UPDATE Natureza SET TributacaoSemICMS = 3, TributacaoSemIPI = 3");
    // Screen 77 has a row already, so its description and form are changed instead of inserting a
    // second row with the same number.
    c.sql(sqlRenomearTela(77, "Contas a Receber/Pagar - Lançamentos", "frmCLanca"));
    const QList<std::tuple<int, QString, QString>> telas = {
        {129, "Cadastro -> Previsão Orçamentária", "frmOrcamentaria"},
        {130, "Financeiro -> Gerenciamento de Comissões", "frmComissao"},
        {131, "Financeiro -> Gerenciamento de Comissões --> Lançamento Financeiro [Contas a Pagar]", "frmComissaoLancar"},
        {132, "Financeiro -> Gerenciamento de Comissões --> Movimento de Comissão", "frmComissaoMov"},
        {133, "Cadastros -> Financeiro --> Lançamento Padrão - Caixas/Bancos", "frmAplicPadrao"},
        {134, "Pesquisa -> Demonstrativo de Apuração Fiscal", "frmDemonstrativoMensal"},
    };
    for (const auto& [id, texto, form] : telas) c.sql(sqlInserirTela(id, texto, form));
    // Replaces the values of step 74 in the same two passes, all states first and EstadoIBGE 23
    // second. The three lengths, 10, 8 and 15, remain in force after step 77, which changes the
    // other three columns and leaves these alone.
    c.sql("UPDATE Estado SET RetDataSefaz = 30, RetDataQtDig = 10, RetHoraSefaz = 41, RetHoraQtDig = 8, "
          "RetProtSefaz = 50, RetProtQtDig = 15");
    c.sql("UPDATE Estado SET RetDataSefaz = 83, RetDataQtDig = 10, RetHoraSefaz = 94, RetHoraQtDig = 8, "
          "RetProtSefaz = 103, RetProtQtDig = 15 WHERE EstadoIBGE = 23");
    c.sql("UPDATE Transacao SET ComissaoProcessamentoID = 0, FonteNegocioID = 1");
}

// ----------------------------------------------------------------------------- 76

QStringList tipados76(DialetoPasso d)
{
    Lista l(d, 76);
    l.cada("TerControleProducaoApontamento", tipo({"TransacaoSaidaS", "TransacaoSaidaV", "TransacaoSaidaR"}, "LONG"));
    l.cada("PreviaTransacao", {{"FonteNegocioID", "LONG"}});
    l.cada("PreviaTransacaoServico", {{"ValorTotal", "DOUBLE"}});
    l.cada("TransacaoServico", {{"ValorTotal", "DOUBLE"}});
    l.cada("Configuracao", tipo({"PermitirAlterarCnpjCpf", "PermitirAlterarDatasOS", "PermitirAlterarPedidoA"}, "YESNO"));
    // The equipment table precedes the two PreviaTransacaoEquipamentoID columns that point to it,
    // and msVersao76 then ties the rows together with foreign keys: equipment to its preliminary
    // transaction, products and service controls to their equipment.
    l.criar("PreviaTransacaoEquipamento",
            {{"PreviaTransacaoEquipamentoID", "CHAVE"}, {"PreviaTransacaoID", "LONG"}, {"ProdutoID", "LONG"}, {"ProdutoGradeID", "LONG"}, {"ProdutoSerieID", "LONG"}, {"NumeroSerieTerceiro", "TEXT(100)"}, {"ValorOriginal", "DOUBLE"}, {"ValorUnitario", "DOUBLE"}, {"Quantidade", "DOUBLE"}});
    l.cada("PreviaTransacaoProduto", {{"PreviaTransacaoEquipamentoID", "LONG"}});
    l.cada("PreviaTransacaoServico", {{"PreviaTransacaoEquipamentoID", "LONG"}});
    l.cada("OrdemServico", {{"LocalPrestacao", "LONG"}});
    l.criar("PreviaControleServico",
            {{"PreviaControleServicoID", "CHAVE"}, {"PreviaTransacaoEquipamentoID", "LONG"}, {"PreviaTransacaoServicoID", "LONG"}, {"ProdutoSerieID", "LONG"}, {"ServicoID", "LONG"}, {"OrdemServico", "TEXT(20)"}, {"DataServico", "DATE"}, {"DataGarantia", "DATE"}});
    // The column for the authorising user is joined on after the audit columns, which needs a
    // second QList because kAuditoria4 is a constant shared with other tables.
    l.criar("TransacaoRomaneio",
            QList<ColunaDef>{{"TransacaoRomaneioID", "CHAVE"}, {"TransacaoID", "LONG"}, {"SituacaoID", "LONG"}, {"RoteiroID", "LONG"}, {"Motorista", "TEXT(200)"}, {"NumeroColeta", "TEXT(100)"}, {"NumeroReconhecimento", "TEXT(100)"}, {"Data", "DATE"}, {"DataEntrega", "DATE"}, {"Observacao", "MEMO"}}
                + kAuditoria4 + QList<ColunaDef>{{"UsuarioAdmPermissao", "LONG"}});
    l.cada("PreviaTransacao", {{"UsuarioAdmPermissao", "LONG"}});
    // The running number arrives here as a plain LONG without a key, since the table already
    // exists. Step 81 removes the rows without a number and then makes it part of the primary key.
    l.cada("RelatorioComposicao",
           QList<ColunaDef>{{"RelatorioComposicaoId", "LONG"}, {"Codigo", "TEXT(50)"}}
               + tipo({"QtdeUtilizada", "EstoqueMinimo", "EstoqueMaximo", "EstoqueAtual"}, "DOUBLE", "NUMERIC(22,10) NULL"));
    // Must exist before msVersao76 inserts its screens, which may carry a sequence, and before it
    // updates the sequence of older ones.
    l.cada("Tela", {{"Sequencia", "LONG"}});
    return l.lista();
}

// Inserts the screens of the shared list whose number lies from de to ate, both included. Step 76
// calls it with 135 to 195 and step 77 with 196 to 199; the ranges do not overlap, so no screen is
// inserted twice. A screen added to the list outside both ranges would be passed over without an
// error.
void inserirTelas(ContextoPasso& c, int de, int ate)
{
    for (const TelaNova& t : telasVersao76e77()) {
        if (t.telaID < de || t.telaID > ate) continue;
        // A sequence of 0 in the list means that the screen has none: it is passed as an empty
        // optional and not as the number 0.
        c.sql(sqlInserirTela(t.telaID, QString::fromUtf8(t.descricao), QString::fromLatin1(t.nomeForm),
                             t.sequencia ? std::optional<int>(t.sequencia) : std::nullopt));
    }
}

void msVersao76(ContextoPasso& c)
{
    // The typed list brings the ValorTotal columns, the equipment tables and Tela.Sequencia, all
    // used further down in this step.
    if (c.dialetoAccess())
        executar(c, comandosTipados(76, DialetoPasso::Access));
    else if (c.dialetoSqlServer())
        executar(c, comandosTipados(76, DialetoPasso::SqlServer));

    c.sql("INSERT INTO CarteiraCobranca (CarteiraCobrancaID, Codigo, Exibir, Aceite) VALUES (3, '109', 0, 0)");
    // Fills the new total of existing service lines from price and quantity: 3 units at 10 give
    // 30. Where either value is null, SQL makes the product null and the total stays empty.
    c.sql("UPDATE PreviaTransacaoServico SET ValorTotal = ValorUnitario * Quantidade");
    c.sql("UPDATE TransacaoServico SET ValorTotal = ValorUnitario * Quantidade");
    c.sql(sqlChaveEstrangeira("FK_PreviaTransacaoEquipamento_PreviaTransacao", "PreviaTransacaoEquipamento",
                              "PreviaTransacaoID", "PreviaTransacao", "PreviaTransacaoID"));
    c.sql(sqlChaveEstrangeira("FK_PreviaTransacaoProduto_PreviaTransacaoEquipamento", "PreviaTransacaoProduto",
                              "PreviaTransacaoEquipamentoID", "PreviaTransacaoEquipamento",
                              "PreviaTransacaoEquipamentoID"));
    c.sql(sqlChaveEstrangeira("FK_PreviaControleServico_PreviaTransacaoEquipamento", "PreviaControleServico",
                              "PreviaTransacaoEquipamentoID", "PreviaTransacaoEquipamento",
                              "PreviaTransacaoEquipamentoID"));
    c.sql(sqlChaveEstrangeira("FK_PreviaControleServico_PreviaTransacaoServico", "PreviaControleServico",
                              "PreviaTransacaoServicoID", "PreviaTransacaoServico", "PreviaTransacaoServicoID"));
    c.sql(sqlChaveEstrangeira("FK_PreviaControleServico_ProdutoSerie", "PreviaControleServico", "ProdutoSerieID",
                              "ProdutoSerie", "ProdutoSerieID"));
    // FonteNegocio is a table of step 75, so the steps have to run in order of version for this
    // key to find it.
    c.sql(sqlChaveEstrangeira("FK_PreviaTransacao_FonteNegocio", "PreviaTransacao", "FonteNegocioID", "FonteNegocio",
                              "FonteNegocioID"));
    c.sql(sqlChaveEstrangeira("FK_TransacaoRomaneio_Transacao", "TransacaoRomaneio", "TransacaoID", "Transacao",
                              "TransacaoID"));
    c.sql(sqlChaveEstrangeira("FK_TransacaoRomaneio_Situacao", "TransacaoRomaneio", "SituacaoID", "Situacao",
                              "SituacaoID"));
    // The constraint name ends in a double o. A statement that refers to this constraint has to
    // use the name exactly as it is written here.
    c.sql(sqlChaveEstrangeira("FK_TransacaoRomaneio_Roteiroo", "TransacaoRomaneio", "RoteiroID", "Roteiro", "RoteiroID"));

    // The first three origins get narrower texts because codes 3 to 7, inserted below, now cover
    // part of what they meant. The ids stay the same, so products classified in step 73 keep their
    // reference.
    c.sql("UPDATE Origem SET Descricao = 'Nacional, exceto as indicadas nos códigos 3 a 5' WHERE OrigemID = 0");
    c.sql("UPDATE Origem SET Descricao = 'Estrangeira - Importação direta, exceto a indicada no código 6' WHERE OrigemID = 1");
    c.sql("UPDATE Origem SET Descricao = 'Estrangeira - Adquirida no mercado interno, exceto a indicada no código 7' "
          "WHERE OrigemID = 2");
    const QList<QPair<int, QString>> origens = {
        {3, "Nacional, mercadoria ou bem com Conteúdo de Importação superior a 40% (quarenta por cento)"},
        {4, "Nacional, cuja produção tenha sido feita em conformidade com os processos produtivos básicos"},
        {5, "Nacional, mercadoria ou bem com Conteúdo de Importação inferior ou igual a 40% (quarenta por cento)"},
        {6, "Estrangeira - Importação direta, sem similar nacional, constante em lista de Resolução CAMEX"},
        {7, "Estrangeira - Adquirida no mercado interno, sem similar nacional, Resolução CAMEX"},
    };
    for (const auto& [id, texto] : origens) c.sql(sqlInserirCodigo("Origem", "OrigemID", id, texto));
    for (const auto& [id, texto] :
         QList<QPair<int, QString>>{{29, "Aberto"}, {30, "Bloqueado"}, {31, "Liberado"}, {32, "Realizado"}})
        c.sql(sqlInserirCodigo("Situacao", "SituacaoID", id, texto));

    // Has to come before the updates below: 161, 163, 164 and 165 are inserted by this call, and
    // an update of a row that is not there yet would change nothing and raise no error.
    inserirTelas(c, 135, 195);
    // Screen number, sequence and new description. Sequence 2 goes to the three "Contas a Pagar"
    // screens and 1 to the rest. Screen 125, which step 74 inserted for both receivable and
    // payable accounts, becomes the receivable one here.
    const QList<std::tuple<int, int, QString>> sequencias = {
        {18, 1, "Movimentos --> Vendas"},
        {49, 1, "Movimentos --> Pedido de Vendas"},
        {125, 1, "Financeiro --> Contas a Receber"},
        {36, 1, "Financeiro --> Contas a Receber/Lançar"},
        {163, 2, "Financeiro --> Contas a Pagar/Lançar"},
        {37, 1, "Financeiro --> Contas a Receber/Receber"},
        {164, 2, "Financeiro --> Contas a Pagar/Pagar"},
        {161, 1, "Financeiro --> Contas a Receber/Negociar"},
        {165, 2, "Financeiro --> Contas a Pagar/Negociar"},
    };
    for (const auto& [id, sequencia, texto] : sequencias)
        c.sql(QStringLiteral("UPDATE Tela SET Sequencia = %1, Descricao = %2 WHERE TelaID = %3")
                  .arg(QString::number(sequencia), literalTexto(texto), QString::number(id)));
}

// ----------------------------------------------------------------------------- 77

QStringList tipados77(DialetoPasso d)
{
    Lista l(d, 77);
    // Holds the totals of several titles settled together. Lancamento gets TituloUnificadoId
    // further down, and msVersao77 links the two, so the entries point to the unified title and
    // not the other way round.
    l.criar("TituloUnificado",
            QList<ColunaDef>{{"TituloUnificadoId", "CHAVE"}, {"UnidadeOperacionalID", "LONG"}, {"CentroCustoId", "LONG"}, {"TipoLancamentoId", "LONG"}, {"CondicaoPagamentoId", "LONG"}, {"PessoaId", "LONG"}, {"PlanoContaAcrescimoId", "LONG"}, {"PlanoContaDescontoId", "LONG"}, {"Data", "DATE"}, {"DataBaseNegociacao", "DATE"}, {"DataVencimento", "DATE"}}
                + tipo({"ValorTotalDoTitulos", "ValorTotalMultaJuro", "ValorTotalDescontos", "ValorTotalNegociado"},
                       "DOUBLE")
                + QList<ColunaDef>{{"Descricao", "TEXT(255)"}});
    l.criar("TipoImportacao", {{"TipoImportacaoId", "CHAVE"}, {"Descricao", "TEXT(200)"}});
    l.criar("TipoTransporte", {{"TipoTransporteId", "CHAVE"}, {"Descricao", "TEXT(200)"}});
    l.criar("ConfiguracaoNFeAutorizar", {{"ConfiguracaoNFeAutorizarId", "CHAVE"}, {"UnidadeOperacionalID", "LONG"}, {"TipoPessoaID", "LONG"}, {"CpfCnpj", "TEXT(20)"}, {"Nome", "TEXT(150)"}});
    l.criar("NVE", {{"NVEId", "CHAVE"}, {"ClassificacaoFiscalID", "LONG"}, {"Descricao", "TEXT(20)"}});
    l.criar("TipoServico",
            {{"TipoServicoId", "CHAVE"}, {"CodigoLST", "TEXT(20)"}, {"Descricao", "TEXT(255)"}, {"Tabela", "LONG"}});
    l.criar("TabelaIBPT", {{"TabelaIBPTID", "CHAVE"}, {"Codigo", "TEXT(20)"}, {"Excecao", "TEXT(4)"}, {"Tabela", "LONG"}, {"Descricao", "TEXT(255)"}, {"PercentualProdNac", "DOUBLE"}, {"PercentualProdImp", "DOUBLE"}});
    l.criar("FCIFormulario",
            {{"FCIFormularioID", "CHAVE"}, {"UnidadeOperacionalID", "LONG"}, {"FCIDataInicial", "DATE"}, {"FCIDataFinal", "DATE"}, {"FCIDataGeracao", "DATE"}, {"FCIHoraGeracao", "TEXT(8)"}, {"FCIProtocolo", "TEXT(100)"}, {"FCIDataRecepcao", "DATE"}, {"FCIHoraRecepcao", "TEXT(8)"}, {"FCIHashCode", "TEXT(100)"}, {"FCINomeArquivo", "TEXT(255)"}, {"FCIDataVerif", "DATE"}, {"FCIHoraVerif", "TEXT(8)"}});
    l.criar("FCIApuracao", {{"FCIApuracaoID", "CHAVE"}, {"FCIFormularioID", "LONG"}, {"ProdutoID", "LONG"}, {"ProdutoGradeID", "LONG"}, {"FCISimbologia", "TEXT(10)"}, {"FCIValorSaida", "DOUBLE"}, {"FCIParcelaImportada", "DOUBLE"}, {"FCIPercentualAtual", "DOUBLE"}, {"FCINumeroControle", "TEXT(100)"}, {"FCITipoApuracao", "TEXT(1)"}});
    l.criar("FCIComposicao", {{"FCIComposicaoID", "CHAVE"}, {"FCIFormularioID", "LONG"}, {"FCIApuracaoID", "LONG"}, {"ProdutoID", "LONG"}, {"FCIUnidadeMedida", "TEXT(10)"}, {"FCIQuantidade", "DOUBLE"}, {"FCIBaseICMS", "DOUBLE"}, {"FCIValorUnitario", "DOUBLE"}, {"FCIICMSSitTrib", "TEXT(5)"}, {"FCIPercentualCI", "DOUBLE"}});
    l.criar("CapitalGiro",
            QList<ColunaDef>{{"CapitalGiroID", "CHAVE"}, {"UnidadeOperacionalID", "LONG"}, {"PessoaId", "LONG"}, {"CentroCustoId", "LONG"}, {"Data", "DATE"}, {"Descricao", "TEXT(150)"}, {"NumeroContrato", "TEXT(100)"}, {"TipoConta", "LONG"}, {"ContaCaixaID", "LONG"}, {"ContaMovimentoID", "LONG"}, {"BaixaAutomatica", "LONG"}, {"TipoPagamentoId", "LONG"}, {"ValorCadaParcela", "DOUBLE"}, {"ValorCredito", "DOUBLE"}, {"PlanoContaCreditoID", "LONG"}, {"QuantidadeParcela", "LONG"}, {"ValorJuros", "DOUBLE"}, {"PlanoContaJurosID", "LONG"}, {"DiasEntreVencimentos", "LONG"}, {"ValorBrutoCredito", "DOUBLE"}, {"PlanoContaBrutoCredito", "LONG"}, {"DataPrimeiroVencimento", "DATE"}, {"TaxaRealJuros", "DOUBLE"}}
                + kAuditoria4);
    l.criar("TipoAtendimento", {{"TipoAtendimentoID", "CHAVE"}, {"Descricao", "TEXT(255)"}});
    l.cada("TransacaoProduto",
           {{"AliquotaImpostos", "DOUBLE"}, {"ValorImpostos", "DOUBLE"}, {"FCINumeroControle", "TEXT(50)"}, {"FCIDataVerif", "DATE"}, {"FCIHoraVerif", "TEXT(8)"}, {"FCIPercCI", "DOUBLE"}, {"PercMercDevolucao", "DOUBLE"}, {"ValorIPIDevolucao", "DOUBLE"}, {"nDraw", "TEXT(50)"}, {"nRE", "TEXT(50)"}, {"qExport", "DOUBLE"}, {"chNFe", "TEXT(50)"}, {"vICMSOp", "DOUBLE"}, {"pDif", "DOUBLE"}, {"vICMSDif", "DOUBLE"}});
    l.cada("TransacaoExterior", {{"tpViaTransp", "LONG"}, {"vAFRMM", "DOUBLE"}, {"tpIntermedio", "LONG"}, {"CNPJ", "TEXT(20)"}, {"EstadoIdTerceiro", "LONG"}});
    l.cada("TransacaoExteriorAdicoes", {{"nDraw", "LONG"}});
    // Nine service addresses of the same width, followed by a series and two flags. They extend
    // the settings table that step 74 created and step 75 already widened.
    l.cada("ConfiguracaoNFe", tipo({"NfeRecepcaoDPEC", "NfeConsultaDPEC", "NfeConsultaDest", "NfeDownloadNF",
                                    "NFeManifestacao", "NfeConsultaCadastro", "URLConsultaNFe", "NfeAutorizacao",
                                    "NfeRetAutorizacao"},
                                   "TEXT(200)")
                                  + QList<ColunaDef>{{"SerieNFID", "LONG"}, {"AutXmlTransportador", "YESNO"}, {"AutXmlVendedor", "YESNO"}});
    // CodigoEstrangeiro is the one TEXT column in these steps without a width, so its size is
    // whatever the builder gives to a bare TEXT.
    l.cada("Pessoa", {{"Estrangeiro", "YESNO"}, {"CodigoEstrangeiro", "TEXT"}});
    l.cada("Configuracao", tipo({"LeiTransparenciaFiscal", "GerarFCI", "TipoAtendimentoID"}, "LONG"));
    l.cada("Natureza", tipo({"LeiTransparenciaFiscal", "GerarFCI"}, "LONG"));
    l.cada("ClassificacaoFiscal", tipo({"AliquotaIPI", "PercentualProdNac", "PercentualProdImp"}, "DOUBLE"));
    l.cada("TransacaoServico", tipo({"AliquotaImpostos", "ValorImpostos"}, "DOUBLE"));
    l.cada("Transacao", {{"ValorTotalImpostos", "DOUBLE"}, {"PercentualImpostos", "DOUBLE"}, {"TipoAtendimentoId", "LONG"}, {"TotalICMSDesoneracao", "DOUBLE"}, {"AdministradoraID", "LONG"}});
    l.cada("PreviaTransacao", {{"ValorTotalImpostos", "DOUBLE"}, {"PercentualImpostos", "DOUBLE"}, {"TotalICMSDesoneracao", "DOUBLE"}, {"AdministradoraID", "LONG"}});
    l.cada("PreviaTransacaoProduto", tipo({"AliquotaImpostos", "ValorImpostos", "ValorICMSDes"}, "DOUBLE"));
    l.cada("PreviaTransacaoServico", tipo({"AliquotaImpostos", "ValorImpostos"}, "DOUBLE"));
    l.cada("UnidadeMedida", {{"SimbologiaFCI", "TEXT(10)"}});
    l.cada("Servico", {{"TipoServicoID", "LONG"}, {"PercentualImpostos", "DOUBLE"}});
    l.cada("Lancamento", {{"CapitalGiroId", "LONG"}, {"LancamentoPrincipalId", "LONG"}, {"ValorParcelaJuros", "DOUBLE"}, {"TituloUnificadoId", "LONG"}});
    l.cada("CondicaoPagamento", {{"PercentualMulta", "DOUBLE"}});
    // The column is new, and msVersao77 gives the existing rows the series '1'.
    l.cada("NotaFiscalInutilizada", {{"Serie", "TEXT(5)"}});
    return l.lista();
}

void msVersao77(ContextoPasso& c)
{
    if (c.dialetoAccess())
        executar(c, comandosTipados(77, DialetoPasso::Access));
    else if (c.dialetoSqlServer())
        executar(c, comandosTipados(77, DialetoPasso::SqlServer));

    // The fields follow the arguments of sqlChaveEstrangeira: constraint name, table that holds
    // the column, column, referenced table, referenced column. Go by the fields for the direction
    // of a key: some names put the referenced table first, as in FK_Estado_TransacaoExterior,
    // where the column is in TransacaoExterior.
    struct Fk {
        const char *nome, *tabela, *coluna, *referida, *colunaReferida;
    };
    static const Fk chaves[] = {
        {"FK_Servico_TipoServico", "Servico", "TipoServicoID", "TipoServico", "TipoServicoId"},
        {"FK_FCIApuracao_FCIFormulario", "FCIApuracao", "FCIFormularioID", "FCIFormulario", "FCIFormularioID"},
        {"FK_FCIComposicao_FCIApuracao", "FCIComposicao", "FCIApuracaoID", "FCIApuracao", "FCIApuracaoID"},
        {"FK_Lancamento_CapitalGiro", "Lancamento", "CapitalGiroId", "CapitalGiro", "CapitalGiroID"},
        {"FK_Configuracao_TipoAtendimento", "Configuracao", "TipoAtendimentoID", "TipoAtendimento", "TipoAtendimentoID"},
        {"FK_Transacao_TipoAtendimento", "Transacao", "TipoAtendimentoId", "TipoAtendimento", "TipoAtendimentoID"},
        {"FK_ClassificacaoFiscal_NVE", "NVE", "ClassificacaoFiscalID", "ClassificacaoFiscal", "ClassificacaoFiscalID"},
        {"FK_Estado_TransacaoExterior", "TransacaoExterior", "EstadoIdTerceiro", "Estado", "EstadoID"},
        {"FK_CentroCusto_TituloUnificado", "TituloUnificado", "CentroCustoId", "CentroCusto", "CentroCustoID"},
        {"FK_TipoLancamento_TituloUnificado", "TituloUnificado", "TipoLancamentoId", "TipoLancamento", "TipoLancamentoID"},
        {"FK_CondicaoPagamento_TituloUnificado", "TituloUnificado", "CondicaoPagamentoId", "CondicaoPagamento",
         "CondicaoPagamentoID"},
        {"FK_PlanoContaAcrescimo_TituloUnificado", "TituloUnificado", "PlanoContaAcrescimoId", "PlanoConta", "PlanoContaID"},
        {"FK_PlanoContaDesconto_TituloUnificado", "TituloUnificado", "PlanoContaDescontoId", "PlanoConta", "PlanoContaID"},
        {"FK_TituloUnificado_Lancamento", "Lancamento", "TituloUnificadoId", "TituloUnificado", "TituloUnificadoId"},
        {"FK_CentroCusto_CapitalGiro", "CapitalGiro", "CentroCustoId", "CentroCusto", "CentroCustoID"},
    };
    // The keys are created before the seeds below. From then on a value written to a keyed column
    // needs its referenced row first, which fixes the order of the rest of this step.
    for (const Fk& f : chaves) c.sql(sqlChaveEstrangeira(f.nome, f.tabela, f.coluna, f.referida, f.colunaReferida));
    inserirTelas(c, 196, 199);
    // One insert for each entry of the service list, built by sqlInserirTipoServico, which also
    // cleans the code and limits the text.
    for (const ItemServico& item : itensListaServicos()) c.sql(sqlInserirTipoServico(item));
    c.sql(sqlInserirCodigo("Origem", "OrigemID", 8,
                           "Nacional, mercadoria ou bem com Conteúdo de Importação superior a 70% (setenta por cento)"));
    // Code 0 means "not applicable" and needs a row of its own, because Configuracao is set to it
    // below and that column has a foreign key to this table.
    const QList<QPair<int, QString>> atendimentos = {{0, "0 - Não se aplica"},
                                                     {1, "1 - Operação presencial"},
                                                     {2, "2 - Operação não presencial, pela Internet"},
                                                     {3, "3 - Operação não presencial, Teleatendimento"},
                                                     {4, "4 - NFC-e em operação com entrega em domicílio"},
                                                     {9, "9 - Operação não presencial, outros"}};
    for (const auto& [id, texto] : atendimentos) c.sql(sqlInserirCodigo("TipoAtendimento", "TipoAtendimentoID", id, texto));
    const QList<QPair<int, QString>> importacoes = {
        {1, "1 - Por Conta Própria"}, {2, "2 - Por Conta e ordem"}, {3, "3 - Por Encomenda"}};
    for (const auto& [id, texto] : importacoes) c.sql(sqlInserirCodigo("TipoImportacao", "TipoImportacaoId", id, texto));
    const QList<QPair<int, QString>> transportes = {
        {1, "1 - Marítima"}, {2, "2 - Fluvial"}, {3, "3 - Lacustre"}, {4, "4 - Aérea"}, {5, "5 - Postal"}, {6, "6 - Ferroviária"}, {7, "7 - Rodoviária"}, {8, "8 - Conduto / Rede Transmissão"}, {9, "9 - Meios Próprios"}, {10, "10 - Entrada / Saída ficta"}};
    for (const auto& [id, texto] : transportes) c.sql(sqlInserirCodigo("TipoTransporte", "TipoTransporteId", id, texto));
    // Runs after the TipoAtendimento rows are in, since it points Configuracao to row 0. FCI
    // generation is off here in the general settings while the update of Natureza below turns it
    // on for each nature.
    c.sql("UPDATE Configuracao SET LeiTransparenciaFiscal = 1, GerarFCI = 0, TipoAtendimentoID = 0");
    c.sql("UPDATE NotaFiscalInutilizada SET Serie = '1'");
    c.sql("UPDATE Natureza SET GerarFCI = 1");
    // Starts the FCI symbol of each unit as a copy of its ordinary symbol, so that existing units
    // have one from the beginning.
    c.sql("UPDATE UnidadeMedida SET SimbologiaFCI = Simbologia");
    c.sql("UPDATE Lancamento SET ValorParcelaJuros = 0");
    // Origin 8, added above, takes over part of what 0 and 3 covered, so both texts change once
    // more. The update of 3 needs the row from step 76.
    c.sql("UPDATE Origem SET Descricao = 'Nacional, exceto as indicadas nos códigos 3, 4, 5 e 8' WHERE OrigemID = 0");
    c.sql("UPDATE Origem SET Descricao = 'Nacional, mercadoria ou bem com Conteúdo de Importação superior a 40%  e "
          "inferior ou igual a 70%' WHERE OrigemID = 3");
    c.sql("UPDATE Pessoa SET Estrangeiro = 0");
    c.sql("INSERT INTO SerieNF (SerieNFID, ModeloNFID, Serie, Descricao) VALUES (23, 55, 2, 'Série 2')");
    c.sql("INSERT INTO SerieNF (SerieNFID, ModeloNFID, Serie, Descricao) VALUES (24, 55, 3, 'Série 3')");
    c.sql("INSERT INTO SerieNF (SerieNFID, ModeloNFID, Serie, Descricao) VALUES (25, 55, 4, 'Série 4')");
    // Sets one value for all states, so the exception for EstadoIBGE 23 made in step 75 ends here.
    // The three length columns are not mentioned and keep 10, 8 and 15.
    c.sql("UPDATE Estado SET RetDataSefaz = 83, RetHoraSefaz = 94, RetProtSefaz = 109");
}

// ----------------------------------------------------------------------------- 78 to 81

QStringList tipados78(DialetoPasso d)
{
    Lista l(d, 78);
    // A table of its own lets one transaction refer to several documents, as each row holds one
    // access key and the transaction it belongs to.
    l.criar("TransacaoReferenciada", {{"TransacaoReferenciadaId", "CHAVE"}, {"TransacaoID", "LONG"}, {"TipoDocumento", "LONG"}, {"NFeCodigoAcesso", "TEXT(100)"}});
    l.cada("RelatorioExtrato", {{"NumeroDocumento", "TEXT(50)"}});
    return l.lista();
}

void msVersao78(ContextoPasso& c)
{
    // The foreign key below needs the table that this list creates.
    if (c.dialetoAccess())
        executar(c, comandosTipados(78, DialetoPasso::Access));
    else if (c.dialetoSqlServer())
        executar(c, comandosTipados(78, DialetoPasso::SqlServer));
    c.sql(sqlChaveEstrangeira("FK_TransacaoReferenciada_Transacao", "TransacaoReferenciada", "TransacaoID", "Transacao",
                              "TransacaoID"));
}

QStringList tipados79(DialetoPasso d)
{
    Lista l(d, 79);
    // Refers to TributacaoIPIGrupo, created on the next line. The order is no problem because the
    // keys between the two are added in msVersao79, after the whole list has run.
    l.criar("TributacaoIPIEnq", {{"TributacaoIPIEnqId", "CHAVE"}, {"TributacaoIPIGrupoID", "LONG"}, {"Codigo", "TEXT(10)"}, {"Descricao", "TEXT(255)"}});
    l.criar("TributacaoIPIGrupo", {{"TributacaoIPIGrupoId", "CHAVE"}, {"Descricao", "TEXT(100)"}});
    l.criar("GrupoEstoque", {{"GrupoEstoqueId", "CHAVE"}, {"Descricao", "TEXT(100)"}});
    l.cada("TributacaoIPI", {{"TributacaoIPIGrupoID", "LONG"}});
    l.cada("Natureza", {{"TributacaoIPIEnqId", "LONG"}});
    l.cada("TransacaoProduto", {{"TributacaoIPIEnqId", "LONG"}, {"NumeroPedidoCompra", "TEXT(30)"}, {"NumeroItemCompra", "LONG"}, {"DescricaoComplementar", "TEXT(255)"}});
    // DescricaoComplementar is a yes/no flag in Produto but a text of 255 in TransacaoProduto. A
    // query that joins the two tables has to qualify the name.
    l.cada("Produto", {{"DescricaoComplementar", "YESNO"}, {"GrupoEstoqueID", "LONG"}});
    return l.lista();
}

void msVersao79(ContextoPasso& c)
{
    if (c.dialetoAccess())
        executar(c, comandosTipados(79, DialetoPasso::Access));
    else if (c.dialetoSqlServer())
        executar(c, comandosTipados(79, DialetoPasso::SqlServer));

    // All four keys exist before the data goes in, so the groups must be inserted before the
    // statements that refer to them: first the groups, then the update of TributacaoIPI, then the
    // rows of TributacaoIPIEnq.
    c.sql(sqlChaveEstrangeira("FK_TributacaoIPIEnq_TributacaoIPIGrupo", "TributacaoIPIEnq", "TributacaoIPIGrupoID",
                              "TributacaoIPIGrupo", "TributacaoIPIGrupoId"));
    c.sql(sqlChaveEstrangeira("FK_TributacaoIPI_TributacaoIPIGrupo", "TributacaoIPI", "TributacaoIPIGrupoID",
                              "TributacaoIPIGrupo", "TributacaoIPIGrupoId"));
    c.sql(sqlChaveEstrangeira("FK_Natureza_TributacaoIPIEnq", "Natureza", "TributacaoIPIEnqId", "TributacaoIPIEnq",
                              "TributacaoIPIEnqId"));
    c.sql(sqlChaveEstrangeira("FK_TransacaoProduto_TributacaoIPIEnq", "TransacaoProduto", "TributacaoIPIEnqId",
                              "TributacaoIPIEnq", "TributacaoIPIEnqId"));
    const QList<QPair<int, QString>> grupos = {
        {1, "Tributado e Outros"}, {2, "Imunidade"}, {3, "Suspensão"}, {4, "Isenção"}, {5, "Redução"}};
    for (const auto& [id, texto] : grupos)
        c.sql(QStringLiteral("INSERT INTO TributacaoIPIGrupo (TributacaoIPIGrupoId, Descricao) VALUES ('%1', %2)")
                  .arg(QString::number(id), literalTexto(texto)));
    // The ids follow the number at the start of each text, with no entry for 2. Row 0 is the group
    // that the update below gives to all existing products.
    const QList<QPair<int, QString>> estoques = {
        {0, "00 - Mercadoria para Revenda"}, {1, "01 - Matéria-Prima"}, {3, "03 - Produto em Processo"}, {4, "04 - Produto Acabado"}, {5, "05 - Subproduto"}, {6, "06 - Produto Intermediário"}, {7, "07 - Material de Uso e Consumo"}, {8, "08 - Ativo Imobilizado"}, {9, "09 - Serviços"}, {10, "10 - Outros Insumos"}, {11, "11 - Outras"}};
    for (const auto& [id, texto] : estoques) c.sql(sqlInserirCodigo("GrupoEstoque", "GrupoEstoqueId", id, texto));
    // Each group with the IPI codes that belong to it. Codes 49 and 99 are listed under group 1
    // and again under group 5; the updates run in the order of the list, so the later one wins and
    // both end in group 5. Reordering the groups would change that.
    const QList<QPair<int, QList<int>>> gruposIPI = {
        {1, {0, 1, 3, 49, 50, 51, 53, 99}}, {2, {4, 54}}, {3, {5, 55}}, {4, {2, 52}}, {5, {49, 99}}};
    for (const auto& [grupo, codigos] : gruposIPI)
        for (int codigo : codigos)
            c.sql(QStringLiteral("UPDATE TributacaoIPI SET TributacaoIPIGrupoID = %1 WHERE TributacaoIPIID = %2")
                      .arg(grupo)
                      .arg(codigo));
    // Gives existing products a definite start: no complementary description and stock group 0,
    // goods for resale.
    c.sql("UPDATE Produto SET DescricaoComplementar = 0, GrupoEstoqueId = 0");
    for (const EnquadramentoIPI& e : enquadramentosIPI()) {
        // The stored description starts with the code, so the code takes part of the 255
        // characters the column holds: a three-character code and the hyphen leave 251 for the
        // text. The cut is made on the decoded string, so it counts characters and cannot split an
        // accented letter into bytes.
        const QString descricao = (QLatin1String(e.codigo) + QLatin1Char('-') + QString::fromUtf8(e.texto)).left(255);
        // The id is asked for again for each row and is not part of the list, so other code should
        // look a row up by Codigo rather than by a fixed id. The code is also stored alone, free
        // of the cut made to the description.
        c.sql(QStringLiteral("INSERT INTO TributacaoIPIEnq (TributacaoIPIEnqId, TributacaoIPIGrupoID, Codigo, Descricao) "
                             "VALUES (%1, %2, %3, %4)")
                  .arg(QString::number(proximoID("TributacaoIPIEnq")), QString::number(e.grupo),
                       literalTexto(QLatin1String(e.codigo)), literalTexto(descricao)));
    }
}

QStringList tipados80(DialetoPasso d)
{
    Lista l(d, 80);
    // Links a stock adjustment to an incoming and an outgoing item. Both item columns refer to
    // TransacaoProduto and get separate foreign keys in msVersao80.
    l.criar("TransacaoProdutoSeEntrada",
            QList<ColunaDef>{{"TransacaoProdutoSeEntradaId", "CHAVE"}, {"UnidadeOperacionalID", "LONG"}, {"AcertoEstoqueID", "LONG"}, {"ProdutoId", "LONG"}, {"TransacaoProdutoEntradaId", "LONG"}, {"TransacaoProdutoSaidaId", "LONG"}, {"Descricao", "TEXT(100)"}}
                + kAuditoria4);
    l.criar("LogSistema", {{"LogSistemaId", "CHAVE"}, {"SistemaId", "LONG"}, {"TelaId", "LONG"}, {"DataInclusao", "DATE"}, {"DataLancamento", "DATE"}, {"TelaSistema", "TEXT(255)"}, {"AcaoUsuario", "TEXT(50)"}, {"UsuarioInclusao", "LONG"}, {"UsuarioNome", "TEXT(150)"}, {"IdLancamento", "LONG"}, {"ValorLancamento", "DOUBLE"}, {"Observacao", "TEXT(255)"}});
    l.cada("ContaMovimento", {{"Desativada", "YESNO"}});
    l.cada("ContaCaixa", {{"Desativada", "YESNO"}});
    // One list for final and preliminary items, so both tables get the same nine columns and
    // values can be copied from one to the other by name. The same holds for the three totals
    // below, whose names repeat those of the items they add up.
    const QList<ColunaDef> difal = tipo({"vBCUFDest", "pFCPUFDest", "pICMSUFDest", "pICMSInter", "pICMSInterPart",
                                         "vFCPUFDest", "vICMSUFDest", "vICMSUFRemet"},
                                        "DOUBLE")
                                   + QList<ColunaDef>{{"CodigoCEST", "TEXT(20)"}};
    l.cada("TransacaoProduto", difal);
    l.cada("PreviaTransacaoProduto", difal);
    const QList<ColunaDef> totais = tipo({"vFCPUFDest", "vICMSUFDest", "vICMSUFRemet"}, "DOUBLE");
    l.cada("Transacao", totais);
    l.cada("PreviaTransacao", totais);
    l.cada("Estado", tipo({"PercentualICMSInterno", "PercentualFCP"}, "DOUBLE"));
    l.cada("ClassificacaoFiscal", {{"CodigoCEST", "TEXT(20)"}});
    l.cada("Configuracao", {{"CalcularDIFAL", "YESNO"}});
    l.cada("ConfiguracaoNFe", {{"LogoTipoCCe", "TEXT(255)"}});
    // A memo column; the last update of msVersao80 puts a lone dot where it is null, and step 81
    // repeats that for rows written since.
    l.cada("Transacao", {{"InfFisco", "MEMO"}});
    return l.lista();
}

void msVersao80(ContextoPasso& c)
{
    if (c.dialetoAccess())
        executar(c, comandosTipados(80, DialetoPasso::Access));
    else if (c.dialetoSqlServer())
        executar(c, comandosTipados(80, DialetoPasso::SqlServer));

    c.sql(sqlChaveEstrangeira("FK_TransacaoProdutoSeEntrada_AcertoEstoque", "TransacaoProdutoSeEntrada",
                              "AcertoEstoqueID", "AcertoEstoque", "AcertoEstoqueID"));
    c.sql(sqlChaveEstrangeira("FK_TransacaoProdutoSeEntrada_TransacaoProdutoEntrada", "TransacaoProdutoSeEntrada",
                              "TransacaoProdutoEntradaId", "TransacaoProduto", "TransacaoProdutoId"));
    c.sql(sqlChaveEstrangeira("FK_TransacaoProdutoSeEntrada_TransacaoProdutoSaida", "TransacaoProdutoSeEntrada",
                              "TransacaoProdutoSaidaId", "TransacaoProduto", "TransacaoProdutoId"));
    // Puts an explicit 0 in the new flag, so that a filter on Desativada = 0 finds the accounts
    // that existed before this step.
    c.sql("UPDATE ContaMovimento SET Desativada = 0");
    c.sql("UPDATE ContaCaixa SET Desativada = 0");
    // Internal rate with the states it applies to, by the ids used in step 73: 1 (SP) gets 18, 2
    // (RJ) gets 19 and 12 (AC) gets 17. The three lists hold 12, 14 and 1 ids, so each of the 27
    // states appears exactly once; keep that when moving a state from one rate to another.
    const QList<QPair<int, QList<int>>> internas = {
        {17, {12, 13, 4, 9, 17, 19, 8, 20, 22, 24, 25, 5}},
        {18, {15, 14, 11, 16, 6, 18, 21, 7, 3, 23, 10, 1, 26, 27}},
        {19, {2}}};
    for (const auto& [aliquota, estados] : internas)
        for (int estado : estados)
            c.sql(QStringLiteral("UPDATE Estado SET PercentualICMSInterno = %1 WHERE EstadoId = %2").arg(aliquota).arg(estado));
    // Here just 12 states are named: ten get 2, state 2 gets 1 and state 19 gets 10. The others
    // are not written, so their PercentualFCP stays as the new column left it.
    const QList<QPair<int, QList<int>>> fcp = {{2, {11, 4, 17, 6, 21, 3, 22, 7, 23, 26}}, {1, {2}}, {10, {19}}};
    for (const auto& [aliquota, estados] : fcp)
        for (int estado : estados)
            c.sql(QStringLiteral("UPDATE Estado SET PercentualFCP = %1 WHERE EstadoId = %2").arg(aliquota).arg(estado));
    // Row 26 is the one for SE, which is also state 26. The seed of step 73 gives the same number,
    // so this matters for databases whose row holds another value, and it comes first because the
    // SE update below finds its row by EstadoID.
    c.sql("UPDATE TabelaICMSEstado SET EstadoID = 26 WHERE TabelaICMSEstadoID = 26");
    // The eleven states that step 73 seeded with 17 and that now have an internal rate of 18. MG,
    // PR and SP had 18 from the start and are not needed here.
    const QList<QPair<QString, int>> proprias = {{"AM", 15}, {"AP", 14}, {"BA", 11}, {"DF", 16}, {"MA", 18}, {"PB", 21}, {"PE", 3}, {"RN", 23}, {"RS", 10}, {"SE", 26}, {"TO", 27}};
    // Changes one cell for each state, the one where origin and destination meet: for BA the
    // column BA in the row with EstadoID 11 goes from 17 to 18. The rates between different states
    // are not touched.
    for (const auto& [uf, estado] : proprias)
        c.sql(QStringLiteral("UPDATE TabelaICMSEstado SET %1 = 18 WHERE EstadoID = %2").arg(uf).arg(estado));

    // The interstate rate towards each state, from the company's own state.
    const QList<long> estadoEmpresa = lerInteiros(
        c, "SELECT Cidade.EstadoID FROM (PessoaEndereco INNER JOIN Bairro ON PessoaEndereco.BairroID = Bairro.BairroID) "
           "INNER JOIN Cidade ON Bairro.CidadeID = Cidade.CidadeID WHERE PessoaEndereco.PessoaID = 7 AND "
           "PessoaEndereco.TipoEnderecoID = 2");
    // Without an address of type 2 for person 7, or if its district or city has no row, the list
    // is empty and no interstate rate is written. If the query returns several rows the first one
    // counts, and the query sets no order.
    if (!estadoEmpresa.isEmpty()) {
        // Runs over the ids 1 to 27 and reads the abbreviation from the database, since the column
        // to read depends on what Estado holds under that id.
        for (int estado = 1; estado <= 27; ++estado) {
            db::Recordset uf = consultar(c, QStringLiteral("SELECT UF FROM Estado WHERE EstadoID = %1").arg(estado));
            // A missing state gives an empty text, which kUfs does not contain, so it is skipped
            // by the test below. Trimming and upper case are needed because that comparison is
            // exact and the list is in capitals.
            const QString sigla = uf.eof() ? QString() : uf.campo(0).toString().trimmed().toUpper();
            uf.fechar();
            // The abbreviation names a column: only the 27 known ones are used.
            if (sigla == QLatin1String("EX") || !kUfs.contains(sigla)) continue;
            // The row is the company's state and the column the destination. For a company in SP,
            // row EstadoID 1, state 11 (BA) reads column BA and gets 7, while SP itself reads its
            // internal rate of 18. The updates of TabelaICMSEstado above have to come before this,
            // or the own state could get the old rate.
            db::Recordset taxa = consultar(
                c, QStringLiteral("SELECT %1 FROM TabelaICMSEstado WHERE EstadoID = %2").arg(sigla).arg(estadoEmpresa.first()));
            const double aliquota = taxa.eof() ? 0.0 : taxa.campo(0).toDouble();
            // Kept apart from the rate because a rate of 0 and a row that does not exist look
            // alike in aliquota. Without a row the state keeps its PercentualICMS instead of being
            // set to 0.
            const bool achou = !taxa.eof();
            taxa.fechar();
            if (!achou) continue;
            c.sql(QStringLiteral("UPDATE Estado SET PercentualICMS = %1 WHERE EstadoID = %2")
                      .arg(literalNumero(aliquota), QString::number(estado)));
        }
    }
    c.sql("UPDATE Configuracao SET CalcularDIFAL = 1");
    // Just unit 7 gets its invoice logo copied as the logo for correction letters; other units
    // start without one.
    c.sql("UPDATE ConfiguracaoNFe SET LogoTipoCCe = LogoTipoNFe WHERE UnidadeOperacionalID = 7");
    c.sql("UPDATE Transacao SET infFisco = '.' WHERE infFisco IS NULL");
}

// The stock balance reads the movements after the last closed month from the dated headers
// (Transacao.Data, Producao.DataProducao, already indexed) down to their lines, and the
// snapshot, adjustments and reservations by product.
struct IndiceNovo {
    // Table and key columns of one index. The column order counts: a composite index serves a
    // search on its first column, or on the first and second together, but hardly one on the
    // second alone.
    const char* tabela;
    QStringList colunas;
    // Gives, for example, IX_TransacaoProduto_TransacaoID_ProdutoID. Both checks for an existing
    // index go by this name, so changing the columns of an entry yields a new name and a further
    // index, while the old one remains until something drops it.
    QString nome() const { return QStringLiteral("IX_%1_%2").arg(QLatin1String(tabela), colunas.join(QLatin1Char('_'))); }
};

const QList<IndiceNovo>& indices81()
{
    // Built on the first call and then kept, so the returned reference stays valid and the two
    // users, tipados81 and msVersao81, see the same entries in the same order.
    static const QList<IndiceNovo> indices = {
        {"TransacaoProduto", {"TransacaoID", "ProdutoID"}},
        {"ProducaoProduto", {"ProducaoID"}},
        {"ProducaoProdutoProduzido", {"ProducaoID"}},
        {"AcertoEstoque", {"ProdutoID", "DataAcerto"}},
        {"EstoqueReservado", {"ProdutoID"}},
        {"SaldoProduto", {"ProdutoID", "MesFechamento"}},
        {"EstoqueTerceiro", {"TransacaoID", "ProdutoID"}},
        {"AcertoEstoqueTerceiro", {"ProdutoID", "DataAcerto"}},
        {"SaldoProdutoTerceiro", {"ProdutoID", "MesFechamento"}},
    };
    return indices;
}

// The server skips an index that is there already; the desktop branch leaves those out
// before it sends the list (see msVersao81).
QString sqlCriarIndice(DialetoPasso d, const IndiceNovo& i)
{
    const QString criar = QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                              .arg(i.nome(), QLatin1String(i.tabela), i.colunas.join(QStringLiteral(", ")));
    // The plain statement fails if the index is there, so msVersao81 has to remove it from the
    // list beforehand.
    if (d == DialetoPasso::Access) return criar;
    // The name is checked together with the table, because SQL Server requires index names to be
    // unique within a table and not across the database. The check and the CREATE INDEX form one
    // statement text, so the server decides at the moment it runs.
    return QStringLiteral("IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = '%1' AND object_id = OBJECT_ID('%2')) ")
               .arg(i.nome(), QLatin1String(i.tabela))
           + criar;
}

bool indiceExisteNoDesktop(ContextoPasso& c, const QString& nome)
{
    // Asks the SQLite catalogue, so it works on the desktop database alone. SQLite treats index
    // names without regard to case, hence both sides are put in lower case; a plain comparison
    // could miss an index stored in another case. The name goes in as a bound value.
    db::Recordset rs = c.conexao().consultar(
        QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND LOWER(name) = ?"), {nome.toLower()});
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

// Version 81 also creates the objects that the screens use and that no earlier step makes.
QStringList tipados81(DialetoPasso d)
{
    Lista l(d, 81);
    l.cada("Transacao", {{"NFeIndIEDest", "LONG"}});
    l.criar("RelacionarProduto",
            {{"RelacionarProdutoId", "CHAVE"}, {"PessoaId", "LONG"}, {"ProdutoId", "LONG"}, {"ProdutoFornecedor", "TEXT(100)"}, {"NaturezaFornecedorId", "LONG"}, {"NaturezaEntradaId", "LONG"}, {"SituacaoTributariaID", "LONG"}, {"TributacaoIPIID", "LONG"}, {"TributacaoPISID", "LONG"}, {"TributacaoCOFINSID", "LONG"}, {"CreditarICMS", "YESNO"}, {"CreditarIPI", "YESNO"}});
    // A work table, so its rows are told apart by workstation as well as by number. Its companion
    // LivroRegProducao_Mov is made with criar instead and therefore lists NumeroHD itself, at the
    // end of its columns.
    l.criarTrabalho("LivroRegProducao_Produto",
                    {{"LivroRegProducao_ProdutoId", "CHAVE"}, {"Codigo", "TEXT(50)"}, {"Descricao", "TEXT(100)"}, {"Unidade", "TEXT(10)"}, {"NCM", "TEXT(20)"}, {"AliquotaIPI", "DOUBLE"}});
    l.criar("LivroRegProducao_Mov",
            {{"LivroRegProducao_MovId", "CHAVE"}, {"LivroRegProducao_ProdutoId", "LONG"}, {"Doc_Data", "DATE"}, {"Doc_Especie", "TEXT(10)"}, {"Doc_Serie", "TEXT(10)"}, {"Doc_Numero", "TEXT(10)"}, {"Lan_ContaContabil", "TEXT(10)"}, {"Lan_CodigoFiscal", "TEXT(10)"}, {"Mov_Tipo", "TEXT(1)"}, {"Mov_CodigoEntradaSaida", "LONG"}, {"Mov_Quantidade", "DOUBLE"}, {"Mov_Valor", "DOUBLE"}, {"Mov_IPI", "DOUBLE"}, {"Est_Quantidade", "DOUBLE"}, {"Observacao", "TEXT(255)"}, {"SaldoEstoqueInicial", "DOUBLE"}, {"NumeroFolha", "LONG"}, {"NumeroHD", "TEXT(50)"}});
    l.cada("Produto", {{"cProdANP", "LONG"}, {"nRECOPI", "LONG"}});
    l.cada("TransacaoProduto", {{"cProdANP", "LONG"}, {"pMixGN", "DOUBLE"}, {"CODIF", "LONG"}, {"qTemp", "DOUBLE"}, {"UFCons", "TEXT(2)"}, {"qBCProd", "DOUBLE"}, {"vAliqProd", "DOUBLE"}, {"vCIDE", "DOUBLE"}});
    l.criar("ContratoGrupoAtividade", {{"ContratoGrupoAtividadeID", "CHAVE"}, {"ContratoGrupoID", "LONG"}, {"AtividadeID", "LONG"}, {"Descricao", "TEXT(100)"}});
    // The bill-of-materials work table got its running number in 76 without a key: keyed by the
    // workstation and that number like the other work tables. Rows the key cannot hold are
    // leftovers of runs from before its running number.
    l.sql("DELETE FROM RelatorioComposicao WHERE NumeroHD IS NULL OR RelatorioComposicaoId IS NULL");
    // SQL Server accepts a primary key just on columns declared NOT NULL, and refuses that
    // declaration while nulls remain, so the order is delete, alter, then add the key. ALTER
    // COLUMN has to repeat the full type of the column.
    if (!l.access()) {
        l.sql("ALTER TABLE RelatorioComposicao ALTER COLUMN NumeroHD VARCHAR(50) NOT NULL");
        l.sql("ALTER TABLE RelatorioComposicao ALTER COLUMN RelatorioComposicaoId BIGINT NOT NULL");
    }
    // The workstation comes first in the key, which lets several of them number their rows from
    // the same start. The pair has to be unique over the rows that are left, as the delete above
    // concerns nulls and not duplicates.
    l.sql("ALTER TABLE RelatorioComposicao ADD CONSTRAINT PK_RelatorioComposicaoId PRIMARY KEY (NumeroHD, "
          "RelatorioComposicaoId)");
    // Last in the list, with one statement for each entry, so that msVersao81 can take out single
    // ones by their text.
    for (const IndiceNovo& i : indices81()) l.sql(sqlCriarIndice(d, i));
    return l.lista();
}

void msVersao81(ContextoPasso& c)
{
    if (c.dialetoAccess()) {
        // A step run again finds its indexes: those are not sent (the engine would refuse them).
        QStringList comandos = comandosTipados(81, DialetoPasso::Access);
        // removeAll compares whole strings, so the text is built again by the same function and
        // with the same dialect that tipados81 used. If either side changed its wording alone,
        // nothing would be removed and the CREATE INDEX would be sent for an index that exists.
        for (const IndiceNovo& i : indices81())
            if (indiceExisteNoDesktop(c, i.nome())) comandos.removeAll(sqlCriarIndice(DialetoPasso::Access, i));
        // On a first run the list is complete; on a repeated one it lacks the indexes found above.
        // The server branch needs no such pass, since its statements carry their own check.
        executar(c, comandos);
    } else if (c.dialetoSqlServer())
        executar(c, comandosTipados(81, DialetoPasso::SqlServer));

    // A key over two columns: a movement belongs to a product of the same workstation. The columns
    // must be in the same order on both sides, and the referenced pair has to be the key of the
    // product work table.
    c.sql(sqlChaveEstrangeira("FK_LivroRegProducao_Produto_LivroRegProducao_Mov", "LivroRegProducao_Mov",
                              "NumeroHD, LivroRegProducao_ProdutoId", "LivroRegProducao_Produto",
                              "NumeroHD, LivroRegProducao_ProdutoId"));
    c.sql(sqlChaveEstrangeira("FK_ContratoGrupoAtividade_ContratoGrupo", "ContratoGrupoAtividade", "ContratoGrupoID",
                              "ContratoGrupo", "ContratoGrupoID"));
    // Blank memos of transactions are a lone '.': rows written before every writer stored it.
    c.sql("UPDATE Transacao SET OutrasInformacoes = '.' WHERE OutrasInformacoes IS NULL");
    // InfFisco exists since step 80, which did the same update. Rows that already hold text or the
    // dot do not match the WHERE, so repeating it does no harm.
    c.sql("UPDATE Transacao SET InfFisco = '.' WHERE InfFisco IS NULL");
}

} // namespace

// Builds the typed statements of a step without touching a database, so the list can be inspected
// or, as msVersao81 does, trimmed before it is sent. Calling it twice with the same arguments
// gives the same texts, on which that trimming depends.
QStringList comandosTipados(int versao, DialetoPasso dialeto)
{
    switch (versao) {
    case 73: return tipados73(dialeto);
    case 74: return tipados74(dialeto);
    case 75: return tipados75(dialeto);
    case 76: return tipados76(dialeto);
    case 77: return tipados77(dialeto);
    case 78: return tipados78(dialeto);
    case 79: return tipados79(dialeto);
    case 80: return tipados80(dialeto);
    case 81: return tipados81(dialeto);
    // An unknown version gives an empty list and no error. A new step needs its case both here and
    // in passos73a81: with the second alone it would run without its typed statements and then
    // meet missing tables.
    default: return {};
    }
}

QString sqlInserirTipoServico(const ItemServico& item)
{
    // Takes the dots out and drops leading zeros by going through a number: "1.07" becomes "107",
    // and "01.07" becomes "0107" and then 107. A code with anything else than digits and dots
    // would convert to 0, so the list must hold plain numeric items.
    const QString codigo = QString::fromLatin1(item.item).remove(QLatin1Char('.'));
    // Cut to the 255 characters of the Descricao column that step 77 creates.
    const QString texto = QString::fromUtf8(item.texto).left(255);
    // The id is the position given in the list and Tabela is 2 for all of these rows. Code and
    // description go through literalTexto, which turns them into SQL text, while the id is a plain
    // number.
    return QStringLiteral("INSERT INTO TipoServico (TipoServicoId, CodigoLST, Descricao, Tabela) VALUES (%1, %2, %3, 2)")
        .arg(QString::number(item.posicao), literalTexto(QString::number(codigo.toInt())), literalTexto(texto));
}

// The step functions are local to this file's unnamed namespace, so this is the way to reach them
// from outside. The function is returned and not run; the caller passes it the context when its
// turn comes.
FuncaoPasso passos73a81(int versao)
{
    switch (versao) {
    case 73: return msVersao73;
    case 74: return msVersao74;
    case 75: return msVersao75;
    case 76: return msVersao76;
    case 77: return msVersao77;
    case 78: return msVersao78;
    case 79: return msVersao79;
    case 80: return msVersao80;
    case 81: return msVersao81;
    // A version outside 73 to 81 gives a null pointer, which the caller has to test before
    // calling.
    default: return nullptr;
    }
}

} // namespace schema
