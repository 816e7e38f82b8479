#include "products/importacao_ibpt.h"

#include "calc/ibpt.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "platform/arquivos/arquivo_limitado.h"
#include "platform/arquivos/texto_ansi.h"
#include "platform/db/conexao.h"
#include "products/produto.h"
#include "products/valores.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cmath>

namespace produtos {

namespace {

constexpr qint64 kLimiteCsvIBPT = 64 * 1024 * 1024;

const QString kErroAcesso = QStringLiteral("Erro ao tentar acessar a base de dados de IBPT.");

// A source value as text: numbers without a fraction are written as whole numbers.
QString textoFonte(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QString();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        if (std::floor(d) == d && std::fabs(d) < 1e15) return QString::number(qlonglong(d));
        return QString::number(d, 'g', 15);
    }
    return v.toString().trimmed();
}

bool soDigitos(const QString& t, int minimo, int maximo)
{
    static const QRegularExpression digitos(QStringLiteral("^\\d+$"));
    return t.size() >= minimo && t.size() <= maximo && digitos.match(t).hasMatch();
}

// A rate written with a decimal point ("4.20", "13"), or a number of the source.
// A rate is a percentage: finite, from 0 to 100.
bool lerAliquota(const QVariant& v, double& valor)
{
    if (v.isNull() || !v.isValid()) return false;
    double lido = 0;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
        lido = v.toDouble();
    } else {
        static const QRegularExpression numero(QStringLiteral("^\\d{1,3}(\\.\\d+)?$"));
        const QString t = v.toString().trimmed();
        if (!numero.match(t).hasMatch()) return false;
        lido = t.toDouble();
    }
    if (!std::isfinite(lido) || lido < 0 || lido > 100) return false;
    valor = gfArredondar(lido, 2);
    return true;
}

// One source row into a table row; the reason it is refused, or an empty text.
QString montarLinha(const QVariant& codigo, const QVariant& ex, const QVariant& tabela, const QVariant& descricao,
                    const QVariant& nacional, const QVariant& importado, LinhaIBPT& l)
{
    const QString tipo = textoFonte(tabela);
    if (tipo.isEmpty())
        l.tabela = 0;
    else if (soDigitos(tipo, 1, 9))
        l.tabela = tipo.toLong();
    else
        return QStringLiteral("tabela \"%1\" não é um número").arg(tipo);
    l.codigoLido = textoFonte(codigo);
    if (l.tabela == 0) {
        if (!soDigitos(l.codigoLido, 1, 8)) return QStringLiteral("código NCM \"%1\" inválido").arg(l.codigoLido);
        l.codigo = l.codigoLido.rightJustified(8, QLatin1Char('0'));
    } else {
        l.codigo = l.codigoLido;
    }
    l.excecao = textoFonte(ex);
    if (!l.excecao.isEmpty() && !soDigitos(l.excecao, 1, 4))
        return QStringLiteral("exceção \"%1\" inválida").arg(l.excecao);
    l.descricao = textoFonte(descricao).replace(QChar(0), QLatin1Char(' ')).trimmed();
    if (!lerAliquota(nacional, l.nacional)) return QStringLiteral("alíquota nacional inválida");
    if (!lerAliquota(importado, l.importado)) return QStringLiteral("alíquota de importados inválida");
    return QString();
}

// The fields of one ';'-separated line; a field in double quotes may hold ';' and
// doubled quotes. False when a quote is left open.
bool separarCampos(const QString& linha, QStringList& campos)
{
    campos.clear();
    QString atual;
    bool entreAspas = false;
    for (int i = 0; i < linha.size(); ++i) {
        const QChar c = linha[i];
        if (entreAspas) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < linha.size() && linha[i + 1] == QLatin1Char('"')) {
                    atual += c;
                    ++i;
                } else {
                    entreAspas = false;
                }
            } else {
                atual += c;
            }
        } else if (c == QLatin1Char('"') && atual.trimmed().isEmpty()) {
            entreAspas = true;
            atual.clear();
        } else if (c == QLatin1Char(';')) {
            campos << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    campos << atual;
    return !entreAspas;
}

// The published files are UTF-8 or Windows-1252.
QString decodificar(const QByteArray& bytes)
{
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF")) b.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8.decode(b);
    return utf8.hasError() ? arquivos::deAnsi(b) : texto;
}

// Column of the header for one of the names it may carry; -1 when absent.
int colunaCabecalho(const QStringList& cabecalho, std::initializer_list<const char*> nomes)
{
    for (int i = 0; i < cabecalho.size(); ++i)
        for (const char* n : nomes)
            if (cabecalho[i].trimmed().compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

} // namespace

std::optional<QString> consistirArquivoIBPT(const QString& psCaminho)
{
    if (psCaminho.trimmed().isEmpty()) return QStringLiteral("Base de dados deve ser selecionada.");
    if (!QFileInfo(psCaminho).isFile()) return QStringLiteral("Arquivo de base de dados, não foi localizado.");
    const QString fim = psCaminho.right(3).toUpper();
    if (fim != QLatin1String("MDB") && fim != QLatin1String("CSV")) return QStringLiteral("Arquivo de base de dados invalido");
    return std::nullopt;
}

QString mensagemLinhaInvalida(int piLinha, const QString& psMotivo)
{
    return QStringLiteral("A linha %1 da tabela do IBPT é inválida: %2. Nenhum registro foi importado.").arg(piLinha).arg(psMotivo);
}

LeituraIBPT lerBancoIBPT(const QString& psCaminho)
{
    LeituraIBPT leitura;
    try {
        db::ParametrosConexao p;
        p.tipoAcesso = QStringLiteral("ACCESS");
        p.arquivo = psCaminho;
        p.somenteLeitura = true; // an outside file: read, never written
        auto fonte = db::Conexao::abrir(p);
        db::Recordset rs = fonte->consultar(QStringLiteral("SELECT codigo, ex, tabela, Descricao, aliqNac, aliqImp FROM NCM"), {},
                                            db::Cursor::Cliente);
        for (int n = 1; !rs.eof(); rs.moveNext(), ++n) {
            LinhaIBPT l;
            const QString motivo = montarLinha(rs.campo(0).variant(), rs.campo(1).variant(), rs.campo(2).variant(),
                                               rs.campo(3).variant(), rs.campo(4).variant(), rs.campo(5).variant(), l);
            if (!motivo.isEmpty()) {
                leitura.linhas.clear();
                leitura.linhaInvalida = n;
                leitura.motivo = motivo;
                break;
            }
            leitura.linhas << l;
        }
        rs.fechar();
        fonte->fechar();
    } catch (const db::ErroBD& e) {
        leitura.linhas.clear();
        leitura.erroAcesso = e.descricao();
    } catch (const std::exception& e) {
        leitura.linhas.clear();
        leitura.erroAcesso = QString::fromUtf8(e.what());
    }
    return leitura;
}

LeituraIBPT lerCsvIBPT(const QString& psCaminho)
{
    LeituraIBPT leitura;
    // The whole table is a few megabytes; a file far larger is no table of the IBPT.
    QString motivo;
    const std::optional<QByteArray> bytes = arquivos::lerArquivoComumLimitado(psCaminho, kLimiteCsvIBPT, motivo);
    if (!bytes) {
        leitura.erroAcesso = QStringLiteral("O arquivo ") + psCaminho + QStringLiteral(" não pode ser lido: ") + motivo;
        return leitura;
    }
    const QStringList linhas = decodificar(*bytes).split(QLatin1Char('\n'));
    auto recusar = [&](int linha, const QString& motivo) {
        leitura.linhas.clear();
        leitura.linhaInvalida = linha;
        leitura.motivo = motivo;
        return leitura;
    };
    QStringList cabecalho;
    if (linhas.isEmpty() || !separarCampos(QString(linhas[0]).remove(QLatin1Char('\r')), cabecalho))
        return recusar(1, QStringLiteral("cabeçalho ilegível"));
    const int codigo = colunaCabecalho(cabecalho, {"codigo"});
    const int ex = colunaCabecalho(cabecalho, {"ex"});
    const int tipo = colunaCabecalho(cabecalho, {"tipo", "tabela"});
    const int descricao = colunaCabecalho(cabecalho, {"descricao"});
    const int nacional = colunaCabecalho(cabecalho, {"nacionalfederal", "aliqNac"});
    const int importado = colunaCabecalho(cabecalho, {"importadosfederal", "aliqImp"});
    if (codigo < 0 || ex < 0 || tipo < 0 || descricao < 0 || nacional < 0 || importado < 0)
        return recusar(1, QStringLiteral("o cabeçalho não tem as colunas codigo, ex, tipo, descricao, nacionalfederal e "
                                         "importadosfederal"));
    QStringList campos;
    for (int i = 1; i < linhas.size(); ++i) {
        const QString linha = QString(linhas[i]).remove(QLatin1Char('\r'));
        if (linha.trimmed().isEmpty()) continue;
        if (!separarCampos(linha, campos)) return recusar(i + 1, QStringLiteral("aspas sem fechamento"));
        if (campos.size() != cabecalho.size())
            return recusar(i + 1, QStringLiteral("%1 colunas, o cabeçalho tem %2").arg(campos.size()).arg(cabecalho.size()));
        auto valor = [&](int c) { return campos[c].trimmed().isEmpty() ? QVariant() : QVariant(campos[c].trimmed()); };
        LinhaIBPT l;
        const QString motivo = montarLinha(valor(codigo), valor(ex), valor(tipo), QVariant(campos[descricao]), valor(nacional),
                                           valor(importado), l);
        if (!motivo.isEmpty()) return recusar(i + 1, motivo);
        leitura.linhas << l;
    }
    return leitura;
}

LeituraIBPT lerFonteIBPT(const QString& psCaminho)
{
    return psCaminho.right(3).toUpper() == QLatin1String("CSV") ? lerCsvIBPT(psCaminho) : lerBancoIBPT(psCaminho);
}

comum::Resultado importarTabelaIBPT(const QList<LinhaIBPT>& plLinhas, qint16 piPermissao,
                                    const AoProgredirIBPT& pfProgresso)
{
    return comum::gravarEmTransacao([&] {
        int r = kSqlExecutado;
        if (!plLinhas.isEmpty()) r = gfExecutarSQL(QStringLiteral("DELETE FROM TabelaIBPT"), piPermissao, true);
        const int total = plLinhas.size();
        for (int n = 1; n <= total && r == kSqlExecutado; ++n) {
            const LinhaIBPT& l = plLinhas[n - 1];
            if (pfProgresso)
                pfProgresso({l.descricao.toUpper(), l.codigoLido, l.excecao, formatarComZero(l.tabela, 3),
                             gfFormatarNumeroBrasil(gfArredondar(n * 100.0 / total, 0), 2) + QLatin1Char('%')});
            r = gfExecutarSQL(QStringLiteral("INSERT INTO TabelaIBPT (TabelaIBPTID, Codigo, Excecao, Tabela, Descricao, "
                                             "PercentualProdNac, PercentualProdImp) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                              piPermissao, true,
                              {n, textoOuNulo(l.codigo), textoOuNulo(l.excecao), qlonglong(l.tabela), textoOuNulo(l.descricao),
                               l.nacional, l.importado});
        }
        if (r == kSqlExecutado) r = gfAtualizarPercentuaisIBPT();
        return comum::resultadoSql(r);
    });
}

comum::Resultado importarArquivoIBPT(const QString& psCaminho, qint16 piPermissao, const AoProgredirIBPT& pfProgresso)
{
    const LeituraIBPT leitura = lerFonteIBPT(psCaminho);
    if (!leitura.erroAcesso.isEmpty()) {
        comum::Resultado r = comum::Resultado::falha(kErroAcesso);
        r.detalhe = leitura.erroAcesso;
        return r;
    }
    if (leitura.linhaInvalida != 0) {
        return comum::Resultado::emCaixa(mensagemLinhaInvalida(leitura.linhaInvalida, leitura.motivo),
                                         comum::Caixa::Erro);
    }
    return importarTabelaIBPT(leitura.linhas, piPermissao, pfProgresso);
}

} // namespace produtos
