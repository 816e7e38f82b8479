/*
 * Produces the party lists and the spreadsheet made from the detailed one. consultaPessoas turns
 * the filter into SQL with its bound values; the short and the detailed builder run it with
 * different columns, look up address data with one further query per party, and pass the rows
 * through a work table whose data they return. gfExportarPessoas takes the detailed data
 * afterwards and picks its columns by name. The names that gfMontarAnaliticoPessoas joins from a
 * base and an address suffix are therefore a contract between the two.
 */
#include "reports/pessoas_relatorio.h"

#include "calc/consultas.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "reports/trabalho_relatorio.h"
#include "platform/planilha/escritor_xlsx.h"

#include <QFile>

namespace relatorios {

namespace {

const QString ksTrabalhoSintetico = QStringLiteral("RelatorioClienteSintetico");
const QString ksTrabalhoAnalitico = QStringLiteral("RelatorioClienteAnalitico");

// Blank text is stored as null. Other text is kept as it is, outer spaces included, because the
// trim serves just the test.
QVariant textoPessoas(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s); }

// Builds the list placed inside IN (...): client and contact ticked give "1, 12". With no class
// ticked it returns "0", since an empty IN () would be a syntax error. Just the numbers of this
// table reach the SQL text.
QString classesPessoas(const FiltroPessoas& f)
{
    QStringList c;
    const std::pair<bool, int> marcas[] = {{f.cliente, 1}, {f.fornecedor, 4}, {f.transportador, 6}, {f.contato, 12}};
    for (const auto& [marcada, id] : marcas)
        if (marcada) c << QString::number(id);
    return c.isEmpty() ? QStringLiteral("0") : c.join(QStringLiteral(", "));
}

// The values in par stand in the order of the "?" marks in sql, so the two have to travel and grow
// together.
struct ConsultaPessoas {
    QString sql;
    QVariantList par;
};

// The common conditions; pbComEndereco keeps only parties with an address in a known place.
ConsultaPessoas consultaPessoas(const FiltroPessoas& f, const QString& colunas, bool pbComEndereco)
{
    ConsultaPessoas c;
    c.sql = QStringLiteral("SELECT ") + colunas;
    // The smallest position among the districts of the party's addresses gives one sort value per
    // party, even with several addresses on the route. This "?" sits in the select list, ahead of
    // the WHERE conditions, so its value must be bound first; the same id is bound again for the
    // route condition further down.
    if (f.roteiroId > 0) {
        c.sql += QStringLiteral(", (SELECT MIN(rb.Posicao) FROM RoteiroBairro rb INNER JOIN PessoaEndereco re ON "
                                "re.BairroID = rb.BairroID WHERE re.PessoaID = p.PessoaID AND rb.RoteiroID = ?) AS "
                                "PosicaoRoteiro");
        c.par << qlonglong(f.roteiroId);
    }
    // Class membership is tested with a subquery, not a join, so a party that is both client and
    // supplier is listed once. The inner join leaves out parties without a PessoaCliente row.
    c.sql += QStringLiteral(" FROM (Pessoa p INNER JOIN PessoaCliente pc ON pc.PessoaID = p.PessoaID) WHERE p.PessoaID "
                            "IN (SELECT PessoaID "
                            "FROM Pessoa_ClassePessoa WHERE ClassePessoaID IN (%1)) AND p.PessoaID <> 7 AND "
                            "p.PessoaID > 0")
                 .arg(classesPessoas(f));
    // A null flag counts as active.
    if (f.somenteAtivos) c.sql += QStringLiteral(" AND (p.Desabilitado = 0 OR p.Desabilitado IS NULL)");
    const auto igual = [&](const char* coluna, long valor) {
        if (valor <= 0) return;
        c.sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(coluna));
        c.par << qlonglong(valor);
    };
    igual("pc.VendedorID", f.vendedorId);
    igual("pc.CentroCustoID", f.centroCustoId);
    igual("p.AtividadeComercialID", f.atividadeId);
    // Left without its closing parenthesis on purpose: lugar adds one more condition and closes
    // it, and the last branch below closes it as it is. EXISTS keeps a party with several matching
    // addresses to a single row.
    const QString endereco = QStringLiteral(
        " AND EXISTS (SELECT e.PessoaID FROM ((PessoaEndereco e INNER JOIN Bairro b ON b.BairroID = e.BairroID) "
        "INNER JOIN Cidade c ON c.CidadeID = b.CidadeID) INNER JOIN Estado s ON s.EstadoID = c.EstadoID WHERE "
        "e.PessoaID = p.PessoaID");
    const auto lugar = [&](const char* coluna, long valor) {
        c.sql += endereco + QStringLiteral(" AND %1 = ?)").arg(QLatin1String(coluna));
        c.par << qlonglong(valor);
    };
    // The narrowest place chosen decides alone: with district 40, city 3 and state 1 set, just the
    // district is compared. Whichever branch applies, the inner joins also demand an address whose
    // district, city and state exist, so a place filter implies that even when pbComEndereco is
    // false.
    if (f.bairroId > 0)
        lugar("e.BairroID", f.bairroId);
    else if (f.cidadeId > 0)
        lugar("b.CidadeID", f.cidadeId);
    else if (f.estadoId > 0)
        lugar("c.EstadoID", f.estadoId);
    else if (f.paisId > 0)
        lugar("s.PaisID", f.paisId);
    else if (pbComEndereco)
        c.sql += endereco + QStringLiteral(")");
    // The position column alone would leave parties outside the route in the list with a null
    // position; this condition removes them.
    if (f.roteiroId > 0) {
        c.sql += QStringLiteral(" AND EXISTS (SELECT rb.BairroID FROM RoteiroBairro rb INNER JOIN PessoaEndereco re ON "
                                "re.BairroID = rb.BairroID WHERE re.PessoaID = p.PessoaID AND rb.RoteiroID = ?)");
        c.par << qlonglong(f.roteiroId);
    }
    if (f.inicial.isValid() && f.final.isValid()) {
        c.sql += QStringLiteral(" AND p.DataNascimento >= ? AND p.DataNascimento < ?");
        c.par << f.inicial << f.final.addDays(1);
    }
    // PosicaoRoteiro exists just when the route column was selected above, so both places must
    // test the same condition. PessoaID breaks ties between equal names and keeps the order
    // stable.
    c.sql += f.roteiroId > 0 ? QStringLiteral(" ORDER BY PosicaoRoteiro, p.Nome, p.PessoaID")
                             : QStringLiteral(" ORDER BY p.Nome, p.PessoaID");
    return c;
}

// Needs both parts: a number without its area code, or the reverse, gives an empty string, which
// textoPessoas then stores as null.
QString telefonePessoas(const QString& ddd, const QString& numero)
{
    if (ddd.trimmed().isEmpty() || numero.trimmed().isEmpty()) return QString();
    return gfTelefoneComDDD(ddd, numero);
}

// The register keeps the person type as its code only.
QString tipoPessoaRelatorio(int tipo)
{
    return tipo == 1 ? QStringLiteral("Física") : tipo == 2 ? QStringLiteral("Jurídica") : QString();
}

// Indexed by TipoEnderecoID - 1, so the order matters: type 2 gives "Comercial" and with it
// columns such as EnderecoComercial.
const char* const kSufixosEndereco[] = {"Residencial", "Comercial", "Cobranca", "Entrega"};

} // namespace

QString gfTituloPessoas(const FiltroPessoas& f)
{
    QString t = QStringLiteral("Relatório de ");
    if (f.cliente) t += QStringLiteral(" Clientes/");
    if (f.fornecedor) t += QStringLiteral(" Fornecedores/");
    if (f.transportador) t += QStringLiteral(" Transportadores/");
    if (f.contato) t += QStringLiteral(" Contatos/");
    // Drops the slash after the last class. With no class ticked it takes the trailing space
    // instead, leaving "Relatório de".
    t.chop(1);
    return t;
}

QString gfFiltroPessoasResumido(const FiltroPessoas& f, const TextosPessoas& t)
{
    QString s = QStringLiteral("Classe: ");
    if (f.cliente) s += QStringLiteral("Cliente, ");
    if (f.fornecedor) s += QStringLiteral("Fornecedor, ");
    if (f.transportador) s += QStringLiteral("Transportador, ");
    if (f.contato) s += QStringLiteral("Contato, ");
    // Removes the ", " left by the last class, as in "Classe: Cliente, Contato".
    s.chop(2);
    if (f.centroCustoId > 0) s += QStringLiteral(" - Centro de Custo: ") + t.centroCusto;
    if (f.atividadeId > 0) s += QStringLiteral(" - Atividade: ") + t.atividade;
    // State, city and district are worded just beneath a chosen country, from the widest to the
    // narrowest.
    if (f.paisId > 0) {
        s += QStringLiteral(" - Localização: ") + t.pais;
        if (f.estadoId > 0) s += QStringLiteral(", ") + t.estado;
        if (f.cidadeId > 0) s += QStringLiteral(", ") + t.cidade;
        if (f.bairroId > 0) s += QStringLiteral(", ") + t.bairro;
    }
    if (f.roteiroId > 0) s += QStringLiteral(" - Roteiro: ") + t.roteiro;
    if (f.vendedorId > 0) s += QStringLiteral(" - Vendedor/Comprador: ") + t.vendedor;
    return s;
}

QString gfProgressoPessoas(int piAtual, int piTotal)
{
    return QStringLiteral("Processando  %1 de %2 de registros. Aguarde...").arg(piAtual).arg(piTotal);
}

// Reads the parties first, then one telephone for each, then writes the rows. Passing false for
// pbComEndereco keeps parties without an address, whose telephone stays empty.
ListaPessoas gfMontarSinteticoPessoas(const FiltroPessoas& f, qint16 piPermissao, const ProgressoPessoas& pProgresso)
{
    const ConsultaPessoas c = consultaPessoas(f, QStringLiteral("p.PessoaID, p.Nome, p.Email, p.NomeContato"), false);
    QList<QVariantList> linhas;
    {
        // The block ends the recordset's life before the query per party starts. The null in
        // fourth place is reserved for the telephone.
        db::Recordset rs = calc::consultar(c.sql, c.par);
        for (; !rs.eof(); rs.moveNext())
            linhas.append({rs["PessoaID"].variant(), textoPessoas(rs["Nome"].toString()),
                           textoPessoas(rs["NomeContato"].toString()), QVariant(),
                           textoPessoas(rs["Email"].toString())});
    }
    for (QVariantList& l : linhas) {
        // Just the first row is used, so the telephone comes from the address with the lowest
        // TipoEnderecoID. The left joins keep an address whose district or city is missing.
        db::Recordset rs = calc::consultar(
            QStringLiteral("SELECT c.PrefixoDDD, e.Telefone1 FROM (PessoaEndereco e LEFT JOIN Bairro b ON b.BairroID = "
                           "e.BairroID) LEFT JOIN Cidade c ON c.CidadeID = b.CidadeID WHERE e.PessoaID = ? ORDER BY "
                           "e.TipoEnderecoID"),
            {l[0]});
        l[3] = rs.eof() ? QString() : gfTelefoneComDDD(rs["PrefixoDDD"].toString(), rs["Telefone1"].toString());
    }
    const QStringList colunas{QStringLiteral("PessoaID"), QStringLiteral("Nome"), QStringLiteral("Contato"),
                              QStringLiteral("Fone"), QStringLiteral("Email")};
    const TrabalhoGerado g = gfGerarTrabalho(ksTrabalhoSintetico, piPermissao,
                                             {ksTrabalhoSintetico + QStringLiteral("ID")}, [&](LinhasTrabalho& t) {
                                                 for (qsizetype i = 0; i < linhas.size(); ++i) {
                                                     // Called before the insert and counted from 1, so
                                                     // 120 rows report 1 of 120 up to 120 of 120. The
                                                     // test is needed because the callback is empty by
                                                     // default, and calling an empty std::function
                                                     // throws.
                                                     if (pProgresso) pProgresso(int(i + 1), int(linhas.size()));
                                                     if (t.inserir(colunas, linhas[i]) != kSqlExecutado)
                                                         return kSqlErro;
                                                 }
                                                 return kSqlExecutado;
                                             });
    return {g.resultado, g.dados};
}

// Builds one column list and one value list per party, adding a group of columns for each address
// type found. Passing true for pbComEndereco leaves out parties with no address in a known
// district, city and state.
ListaPessoas gfMontarAnaliticoPessoas(const FiltroPessoas& f, qint16 piPermissao, const ProgressoPessoas& pProgresso)
{
    const ConsultaPessoas c =
        consultaPessoas(f,
                        QStringLiteral(
                            "p.Codigo, p.PessoaID, p.Email, p.NomeContato, p.Observacao, p.AtividadeComercialID, "
                            "p.CpfCnpj, p.IeRg, p.Ccm, p.TipoPessoaID, p.Nome, p.NomeFantasia, p.DataInclusao"),
                        true);
    // Parties have different address types, so each part carries its own column names. colunas and
    // valores must grow in step, since they are paired by position at the insert. atividade keeps
    // the id until its description is looked up.
    struct Parte {
        QStringList colunas;
        QVariantList valores;
        long atividade;
    };
    QList<Parte> partes;
    {
        db::Recordset rs = calc::consultar(c.sql, c.par);
        for (; !rs.eof(); rs.moveNext()) {
            const QString documento = rs["CpfCnpj"].toString().trimmed();
            // PessoaID has to remain second in both lists: the address query below takes it as
            // valores[1].
            Parte p{{QStringLiteral("Codigo"), QStringLiteral("PessoaID"), QStringLiteral("Email"),
                     QStringLiteral("Contato"), QStringLiteral("Observacao"), QStringLiteral("Cnpj"),
                     QStringLiteral("Ie"), QStringLiteral("Ccm"), QStringLiteral("Razao"), QStringLiteral("Fantasia"),
                     QStringLiteral("DataInclusao"), QStringLiteral("Tipo")},
                    {textoPessoas(rs["Codigo"].toString()), rs["PessoaID"].variant(),
                     textoPessoas(rs["Email"].toString()), textoPessoas(rs["NomeContato"].toString()),
                     textoPessoas(gfFormatarMemoTexto(rs["Observacao"])),
                     documento.isEmpty() ? QVariant()
                                         : QVariant(gfFormatarCpfCnpj(documento, rs["TipoPessoaID"].toInt())),
                     textoPessoas(rs["IeRg"].toString()), textoPessoas(rs["Ccm"].toString()),
                     textoPessoas(rs["Nome"].toString()), textoPessoas(rs["NomeFantasia"].toString()),
                     rs["DataInclusao"].variant(), textoPessoas(tipoPessoaRelatorio(rs["TipoPessoaID"].toInt()))},
                    long(rs["AtividadeComercialID"].toLongLong())};
            partes.append(p);
        }
    }
    // Second pass, run once the main recordset is gone, as it makes further queries for each
    // party.
    for (Parte& p : partes) {
        p.colunas << QStringLiteral("Atividade");
        p.valores << textoPessoas(
            gfPegarCampoPorID(p.atividade, QStringLiteral("AtividadeComercial"), QStringLiteral("Descricao")));
        // Sorting by PessoaEnderecoID within a type makes the first address of a type the one with
        // the lowest id. The left joins still return an address with no known district, leaving
        // its place names empty.
        db::Recordset rs = calc::consultar(
            QStringLiteral("SELECT e.TipoEnderecoID, e.Logradouro, e.Numero, e.Complemento, e.Cep, e.Telefone1, "
                           "e.Telefone2, e.Fax, b.Descricao AS NomeBairro, c.Descricao AS NomeCidade, c.PrefixoDDD, "
                           "s.UF FROM ((PessoaEndereco e LEFT JOIN Bairro b ON b.BairroID = e.BairroID) LEFT JOIN "
                           "Cidade c ON c.CidadeID = b.CidadeID) LEFT JOIN Estado s ON s.EstadoID = c.EstadoID WHERE "
                           "e.PessoaID = ? ORDER BY e.TipoEnderecoID, e.PessoaEnderecoID"),
            {p.valores[1]});
        bool feito[4] = {false, false, false, false};
        for (; !rs.eof(); rs.moveNext()) {
            const int tipo = rs["TipoEnderecoID"].toInt();
            // The range test also keeps the index inside feito and kSufixosEndereco, which have
            // four entries. Skipping repeats prevents the same column name from appearing twice in
            // one insert: types 1, 2, 2, 5 give one Residencial and one Comercial group.
            if (tipo < 1 || tipo > 4 || feito[tipo - 1]) continue; // one group per address type: the first
            feito[tipo - 1] = true;
            const QString k = QLatin1String(kSufixosEndereco[tipo - 1]);
            const QString ddd = rs["PrefixoDDD"].toString();
            const QString cep = rs["Cep"].toString().trimmed();
            // Ten names here match the ten values appended next, in the same order; the fax number
            // goes to Fone3.
            p.colunas << QStringLiteral("Endereco") + k << QStringLiteral("Numero") + k
                      << QStringLiteral("Complemento") + k << QStringLiteral("Cep") + k << QStringLiteral("Bairro") + k
                      << QStringLiteral("Cidade") + k << QStringLiteral("Uf") + k << QStringLiteral("Fone1") + k
                      << QStringLiteral("Fone2") + k << QStringLiteral("Fone3") + k;
            p.valores << textoPessoas(rs["Logradouro"].toString()) << textoPessoas(rs["Numero"].toString())
                      << textoPessoas(rs["Complemento"].toString())
                      << textoPessoas(cep.isEmpty() ? QString() : gfFormatarCep(cep))
                      << textoPessoas(rs["NomeBairro"].toString()) << textoPessoas(rs["NomeCidade"].toString())
                      << textoPessoas(rs["UF"].toString())
                      << textoPessoas(telefonePessoas(ddd, rs["Telefone1"].toString()))
                      << textoPessoas(telefonePessoas(ddd, rs["Telefone2"].toString()))
                      << textoPessoas(telefonePessoas(ddd, rs["Fax"].toString()));
        }
    }
    const TrabalhoGerado g =
        gfGerarTrabalho(ksTrabalhoAnalitico, piPermissao, {ksTrabalhoAnalitico + QStringLiteral("ID")},
                        [&](LinhasTrabalho& t) {
                            for (qsizetype i = 0; i < partes.size(); ++i) {
                                if (pProgresso) pProgresso(int(i + 1), int(partes.size()));
                                // Columns not named for a party, such as those of an address type
                                // it lacks, are simply left out of its insert.
                                if (t.inserir(partes[i].colunas, partes[i].valores) != kSqlExecutado) return kSqlErro;
                            }
                            return kSqlExecutado;
                        });
    return {g.resultado, g.dados};
}

// Expects the data of gfMontarAnaliticoPessoas, whose column names it looks up. Address and
// telephone come from the Comercial group alone, so a party without an address of type 2 has
// nothing to show in those columns.
comum::Resultado gfExportarPessoas(const report::Dados& d, const QString& psArquivo)
{
    planilha::EscritorXlsx livro(psArquivo);
    // The order of the entries is the order of the sheet's columns, and heading and data both
    // follow it, so a column is added or moved here alone. Headings are read as UTF-8 for their
    // accents.
    const struct {
        const char* titulo;
        const char* coluna;
        bool maiusculas;
    } colunas[] = {{"CÓDIGO", "Codigo", false},
                   {"NOME", "Razao", true},
                   {"TIPO", "Tipo", true},
                   {"CNPJ/CPF", "Cnpj", false},
                   {"INSCR.EST/RG", "Ie", false},
                   {"FANTASIA", "Fantasia", true},
                   {"CONTATO", "Contato", true},
                   {"TELEFONE", "Fone1Comercial", false},
                   {"EMAIL", "Email", false},
                   {"ENDEREÇO", "EnderecoComercial", true},
                   {"NUMERO", "NumeroComercial", false},
                   {"COMPLEMENTO", "ComplementoComercial", true},
                   {"CEP", "CepComercial", false},
                   {"BAIRRO", "BairroComercial", true},
                   {"CIDADE", "CidadeComercial", true},
                   {"UF", "UfComercial", true}};
    int c = 0;
    for (const auto& col : colunas) livro.texto(0, c++, QString::fromUtf8(col.titulo));
    // Row 0 holds the headings, so data row i goes to sheet row i + 1. With no data the sheet has
    // its headings alone.
    for (int i = 0; i < d.quantidadeLinhas(); ++i) {
        c = 0;
        for (const auto& col : colunas) {
            QString texto = d.valor(i, QString::fromLatin1(col.coluna)).toString();
            // Capitals are applied to the exported copy, leaving the report data unchanged.
            if (col.maiusculas) texto = texto.toUpper();
            livro.texto(i + 1, c++, texto);
        }
    }
    // Must come after the last cell. Its result is the one outcome of the writing that is checked,
    // and a failure becomes an error message naming the file.
    if (!livro.concluir())
        return comum::Resultado::emCaixa(QStringLiteral("Não foi possível gravar a planilha ") + psArquivo,
                                         comum::Caixa::Erro);
    return comum::Resultado::sucesso();
}

} // namespace relatorios
