#include "parties/ocorrencias_crm.h"

#include "common/direitos_tela.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/gravacao.h"
#include "common/nulos.h"
#include "common/relogio.h"
#include "parties/pessoa.h"
#include "parties/valores_parametro.h"
#include "platform/db/conexao.h"
#include "platform/ui/servicos.h"

namespace pessoas {

namespace {

QVariant numero(long v) { return QVariant(qlonglong(v)); }

QVariant dataISO(const QDate& d) { return QVariant(d.toString(Qt::ISODate)); }

// A blank memo is stored as ".".
QVariant memo(const QString& s) { return s.trimmed().isEmpty() ? QVariant(QStringLiteral(".")) : QVariant(s); }

QString texto(const db::Recordset& rs, const char* coluna)
{
    return gfTextoValor(gfTratarNuloTexto(rs.campo(QLatin1String(coluna))));
}

// The view's conditions on the occurrence alias O, and their values.
QString condicoesVisao(const VisaoCrm& v, QVariantList& p)
{
    QString sql = QStringLiteral(" AND O.UnidadeOperacionalID = ?");
    p << numero(v.unidade);
    if (v.atendente > 0) {
        sql += QStringLiteral(" AND O.UsuarioInclusaoID = ?");
        p << numero(v.atendente);
    }
    return sql;
}

const QString kSelecaoLista = QStringLiteral(
    "SELECT O.OcorrenciaID, O.DataInclusao, O.HoraInclusao, T.Descricao AS DescricaoTipo, P.Nome, "
    "O.UsuarioInclusaoID, A.Nome AS NomeAtendente, O.Descricao, O.DataRetorno, O.HoraRetorno "
    "FROM ((Ocorrencia O INNER JOIN TipoOcorrencia T ON O.TipoOcorrenciaID = T.TipoOcorrenciaID) "
    "INNER JOIN Pessoa P ON O.PessoaID = P.PessoaID) LEFT JOIN Pessoa A ON O.UsuarioInclusaoID = A.PessoaID WHERE ");

QList<LinhaOcorrencia> lerLista(const QString& sql, const QVariantList& p)
{
    QList<LinhaOcorrencia> linhas;
    db::Recordset rs = goConexao->consultar(
        sql + QStringLiteral(" ORDER BY O.DataInclusao DESC, O.HoraInclusao DESC, O.OcorrenciaID DESC"), p);
    for (; !rs.eof(); rs.moveNext()) {
        LinhaOcorrencia l;
        l.ocorrenciaID = gfTratarNuloInteiro(rs.campo(QStringLiteral("OcorrenciaID")));
        l.dataInclusao = texto(rs, "DataInclusao");
        l.horaInclusao = texto(rs, "HoraInclusao");
        l.tipo = texto(rs, "DescricaoTipo");
        l.pessoa = texto(rs, "Nome");
        l.usuarioInclusaoID = gfTratarNuloInteiro(rs.campo(QStringLiteral("UsuarioInclusaoID")));
        l.atendente = texto(rs, "NomeAtendente");
        l.descricao = texto(rs, "Descricao");
        l.dataRetorno = texto(rs, "DataRetorno");
        l.horaRetorno = texto(rs, "HoraRetorno");
        linhas << l;
    }
    rs.fechar();
    return linhas;
}

bool ocorrenciaAlheia(long plOcorrenciaID) { return !podeAlterarOcorrencia(plOcorrenciaID); }

comum::Resultado recusaOcorrenciaAlheia()
{
    return comum::Resultado::emCaixa(ksSomenteAtendenteAltera, comum::Caixa::Informacao);
}

std::function<void(const EmailOcorrencia&)>& envioEmail()
{
    static std::function<void(const EmailOcorrencia&)> f;
    return f;
}

} // namespace

bool gfPermitirTodosCRM()
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT PermitirTodosCRM FROM Configuracao WHERE ClienteID = ?"), {numero(kMatriz)});
    const bool sim = !rs.eof() && rs.campo(0).toBool();
    rs.fechar();
    return sim;
}

VisaoCrm visaoCrmAtual()
{
    VisaoCrm v;
    v.unidade = ui::servicos().unidadeAtual();
    v.atendente = gfPermitirTodosCRM() ? 0 : glUsuarioID;
    return v;
}

QList<LinhaOcorrencia> lerOcorrenciasCentral(const FiltroCentral& f, const VisaoCrm& v)
{
    // The end day counts whatever the hour: before the day after it.
    QVariantList p{dataISO(f.inicio), dataISO(f.fim.addDays(1))};
    QString sql = kSelecaoLista + QStringLiteral("O.DataInclusao >= ? AND O.DataInclusao < ?");
    if (f.atendente > 0 && v.atendente == 0) {
        sql += QStringLiteral(" AND O.UsuarioInclusaoID = ?");
        p << numero(f.atendente);
    }
    if (f.pessoa > 0) {
        sql += QStringLiteral(" AND O.PessoaID = ?");
        p << numero(f.pessoa);
    }
    sql += condicoesVisao(v, p);
    return lerLista(sql, p);
}

QList<LinhaOcorrencia> lerHistoricoPessoa(long plPessoaID, const VisaoCrm& v)
{
    QVariantList p{numero(plPessoaID)};
    const QString sql = kSelecaoLista + QStringLiteral("O.PessoaID = ?") + condicoesVisao(v, p);
    return lerLista(sql, p);
}

std::optional<DadosOcorrencia> lerOcorrencia(long plOcorrenciaID, const VisaoCrm& v)
{
    QVariantList p{numero(plOcorrenciaID)};
    const QString sql =
        QStringLiteral("SELECT O.OcorrenciaID, O.PessoaID, O.TipoOcorrenciaID, O.Descricao, O.UsuarioInclusaoID, "
                       "O.DataInclusao, O.HoraInclusao, O.Retornar, O.DataRetorno, O.HoraRetorno, O.Detalhamento, "
                       "O.DetalhamentoResposta, O.UnidadeOperacionalID, T.Descricao AS DescricaoTipo, U.NomeAcesso, "
                       "P.Nome, P.CpfCnpj, P.Codigo "
                       "FROM ((Ocorrencia O INNER JOIN TipoOcorrencia T ON O.TipoOcorrenciaID = T.TipoOcorrenciaID) "
                       "INNER JOIN PessoaUsuario U ON O.UsuarioInclusaoID = U.PessoaID) "
                       "INNER JOIN Pessoa P ON O.PessoaID = P.PessoaID WHERE O.OcorrenciaID = ?")
        + condicoesVisao(v, p);
    db::Recordset rs = goConexao->consultar(sql, p);
    if (rs.eof()) return std::nullopt;
    auto inteiro = [&](const char* c) { return long(gfTratarNuloInteiro(rs.campo(QLatin1String(c)))); };
    DadosOcorrencia d;
    d.ocorrenciaID = inteiro("OcorrenciaID");
    d.pessoaID = inteiro("PessoaID");
    d.tipoOcorrenciaID = inteiro("TipoOcorrenciaID");
    d.descricao = texto(rs, "Descricao");
    d.usuarioInclusaoID = inteiro("UsuarioInclusaoID");
    d.dataInclusao = rs.campo(QStringLiteral("DataInclusao")).toDate();
    d.horaInclusao = texto(rs, "HoraInclusao");
    d.retornar = rs.campo(QStringLiteral("Retornar")).toBool();
    d.dataRetorno = rs.campo(QStringLiteral("DataRetorno")).toDate();
    d.horaRetorno = texto(rs, "HoraRetorno");
    d.detalhamento = gfFormatarMemoTexto(rs.campo(QStringLiteral("Detalhamento")));
    d.detalhamentoResposta = gfFormatarMemoTexto(rs.campo(QStringLiteral("DetalhamentoResposta")));
    d.unidadeOperacionalID = inteiro("UnidadeOperacionalID");
    d.descricaoTipo = texto(rs, "DescricaoTipo");
    d.nomeAcesso = texto(rs, "NomeAcesso");
    d.nomePessoa = texto(rs, "Nome");
    d.cpfCnpj = texto(rs, "CpfCnpj");
    d.codigo = texto(rs, "Codigo");
    rs.fechar();
    return d;
}

bool podeAlterarOcorrencia(long plOcorrenciaID)
{
    if (glGrupoUsuarioID == klGrupoAdministrador) return true;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT UsuarioInclusaoID FROM Ocorrencia WHERE OcorrenciaID = ?"), {numero(plOcorrenciaID)});
    // A row that is gone has nothing left to protect.
    const bool pode = rs.eof() || gfTratarNuloInteiro(rs.campo(0)) == glUsuarioID;
    rs.fechar();
    return pode;
}

int inserirOcorrencia(DadosOcorrencia& d, qint16 piPermissao)
{
    d.usuarioInclusaoID = glUsuarioID;
    d.dataInclusao = gdtDataTrabalho;
    d.horaInclusao = gfAgora().time().toString(QStringLiteral("HHmm"));
    d.unidadeOperacionalID = ui::servicos().unidadeAtual();
    long chave = 0;
    const int r = gfInserirComNovoID(
        QStringLiteral("Ocorrencia"),
        [&](long id) {
            return gfExecutarSQL(
                QStringLiteral("INSERT INTO Ocorrencia (OcorrenciaID, PessoaID, TipoOcorrenciaID, Descricao, "
                               "UsuarioInclusaoID, DataInclusao, HoraInclusao, Retornar, DataRetorno, HoraRetorno, "
                               "Detalhamento, DetalhamentoResposta, UnidadeOperacionalID) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                piPermissao, true,
                {numero(id), numero(d.pessoaID), numero(d.tipoOcorrenciaID), d.descricao.trimmed(),
                 numero(d.usuarioInclusaoID), dataISO(d.dataInclusao), d.horaInclusao, d.retornar ? 1 : 0,
                 d.retornar ? dataOuNulo(d.dataRetorno) : QVariant(),
                 d.retornar ? textoOuNulo(d.horaRetorno) : QVariant(), memo(d.detalhamento),
                 memo(d.detalhamentoResposta), numero(d.unidadeOperacionalID)});
        },
        &chave);
    if (r == kSqlExecutado) d.ocorrenciaID = chave;
    return r;
}

comum::Resultado alterarOcorrencia(const DadosOcorrencia& d, qint16 piPermissao)
{
    if (ocorrenciaAlheia(d.ocorrenciaID)) return recusaOcorrenciaAlheia();
    return comum::resultadoSql(
        gfExecutarSQL(QStringLiteral("UPDATE Ocorrencia SET TipoOcorrenciaID = ?, Descricao = ?, Detalhamento = ?, "
                                     "DetalhamentoResposta = ?, Retornar = ?, DataRetorno = ?, HoraRetorno = ? "
                                     "WHERE OcorrenciaID = ?"),
                      piPermissao, true,
                      {numero(d.tipoOcorrenciaID), d.descricao.trimmed(), memo(d.detalhamento),
                       memo(d.detalhamentoResposta), d.retornar ? 1 : 0,
                       d.retornar ? dataOuNulo(d.dataRetorno) : QVariant(),
                       d.retornar ? textoOuNulo(d.horaRetorno) : QVariant(), numero(d.ocorrenciaID)}),
        {});
}

comum::Resultado excluirOcorrencia(long plOcorrenciaID, qint16 piPermissao)
{
    if (ocorrenciaAlheia(plOcorrenciaID)) return recusaOcorrenciaAlheia();
    return comum::resultadoSql(gfExecutarSQL(QStringLiteral("DELETE FROM Ocorrencia WHERE OcorrenciaID = ?"),
                                             piPermissao, true, {numero(plOcorrenciaID)}),
                               {});
}

void gfDefinirEnvioEmailOcorrencia(std::function<void(const EmailOcorrencia&)> pfEnviar)
{
    envioEmail() = std::move(pfEnviar);
}

bool gfEnviarEmailOcorrencia(const EmailOcorrencia& pEmail)
{
    if (!envioEmail()) return false;
    envioEmail()(pEmail);
    return true;
}

} // namespace pessoas
