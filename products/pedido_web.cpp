#include "products/pedido_web.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/arquivos/arquivo_limitado.h"
#include "platform/arquivos/texto_ansi.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/servicos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <optional>
#include <cmath>

namespace produtos {

namespace {

constexpr int kLinhasCabecalhoWeb = 30;

QLocale localeBrasil() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

QString valorDaLinha(const QString& l)
{
    const qsizetype i = l.indexOf(QLatin1Char(':'));
    return (i < 0 ? l : l.mid(i + 1)).trimmed();
}

QString semTracoWeb(QString s)
{
    s.remove(QLatin1Char('-'));
    s.remove(QLatin1Char('\r'));
    return s.trimmed();
}

QString semRetornoWeb(QString s)
{
    s.remove(QLatin1Char('\r'));
    return s.trimmed();
}

// Digits with an optional sign and separators.
bool numeroWeb(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9.,]*[0-9][0-9.,]*$"));
    return re.match(s.trimmed()).hasMatch();
}

// The largest amount and quantity an order may carry: far above any sale, far below
// where the sums lose their cents.
constexpr double kMaximoValorWeb = 1e9;
constexpr double kMaximoQuantidadeWeb = 1e6;

// The freight: a point or a comma as the decimal separator, or both, the last one
// the decimal separator and the other the thousands one ("1.015,90", "1,015.90"); a separator
// repeated is the thousands one ("1.015.900"). No sign: prices and freight are never negative.
bool valorWeb(const QString& s, double& valor)
{
    QString t = s.trimmed();
    static const QRegularExpression forma(
        QStringLiteral("^[0-9]{1,3}([.,]?[0-9]{3})*([.,][0-9]+)?$|^[0-9]+([.,][0-9]+)?$"));
    if (t.size() > 20 || !forma.match(t).hasMatch()) return false;
    const bool ambos = t.contains(QLatin1Char('.')) && t.contains(QLatin1Char(','));
    const qsizetype separadores = t.count(QLatin1Char('.')) + t.count(QLatin1Char(','));
    const qsizetype ultimo = std::max(t.lastIndexOf(QLatin1Char('.')), t.lastIndexOf(QLatin1Char(',')));
    const QChar decimal = ambos || separadores == 1 ? t[ultimo] : QChar();
    const QChar milhar = decimal == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
    if (decimal.isNull()) {
        t.remove(QLatin1Char('.'));
        t.remove(QLatin1Char(','));
    } else {
        t.remove(milhar);
        if (t.contains(decimal) && t.indexOf(decimal) != t.lastIndexOf(decimal)) return false;
        t.replace(decimal, QLatin1Char('.'));
    }
    bool ok = false;
    valor = t.toDouble(&ok);
    return ok && std::isfinite(valor) && valor >= 0 && valor <= kMaximoValorWeb;
}

// The price: a point or a comma as the decimal separator, no thousands separator, never negative.
bool precoWeb(const QString& s, double& valor)
{
    QString t = s.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    static const QRegularExpression re(QStringLiteral("^\\+?[0-9]{1,12}(,[0-9]+)?$"));
    if (!re.match(t).hasMatch()) return false;
    bool ok = false;
    valor = localeBrasil().toDouble(t, &ok);
    return ok && valor <= kMaximoValorWeb;
}

// The quantity as the Brazilian settings write numbers (the decimal comma), above zero and bounded.
bool quantidadeWeb(const QString& s, double& valor)
{
    bool ok = false;
    valor = localeBrasil().toDouble(s.trimmed(), &ok);
    return ok && std::isfinite(valor) && valor > 0 && valor <= kMaximoQuantidadeWeb;
}

QDate dataPedidoWeb(const QString& s)
{
    const QString t = s.left(10);
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) d = QDate::fromString(t, Qt::ISODate);
    return d;
}

bool obrigatorioAte(const QString& s, int maximo) { return !s.isEmpty() && s.size() <= maximo; }

bool estadoConhecido(const QString& uf)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT EstadoID FROM Estado WHERE UF = ? AND PaisID = 1"), {uf.toUpper()});
    return !rs.eof();
}

QString linhaNumero(const QStringList& linhas, int n) { return n <= linhas.size() ? linhas[n - 1] : QString(); }

} // namespace

double PedidoWeb::frete() const
{
    double v = 0;
    return valorWeb(textoFrete, v) ? gfArredondar(v, 2) : 0.0;
}

QStringList linhasPedidoWeb(const QString& psTexto)
{
    QString texto = psTexto;
    texto.replace(QChar(0), QLatin1Char(' '));
    QStringList linhas = texto.split(QStringLiteral("\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    for (QString& l : linhas) l = l.trimmed();
    return linhas;
}

LeituraPedidoWeb interpretarPedidoWeb(const QStringList& pvLinhas)
{
    LeituraPedidoWeb r;
    PedidoWeb& p = r.pedido;
    auto v = [&](int n) { return valorDaLinha(linhaNumero(pvLinhas, n)); };
    p.codigo = semRetornoWeb(v(1));
    p.textoData = v(2);
    p.codigoCliente = v(6);
    p.nome = v(7);
    p.cpf = semTracoWeb(v(8));
    p.rg = v(9);
    bool tipoOk = false;
    const int tipo = v(10).toInt(&tipoOk);
    if (!tipoOk) {
        r.erro = QStringLiteral("Tipo de Cliente não numérico na linha 10: %1").arg(v(10));
        return r;
    }
    // Only 0 and 1 are types: a huge number is refused as -1 rather than overflowing.
    p.tipo = tipo >= -1 && tipo < 100 ? tipo + 1 : -1;
    p.cnpj = semTracoWeb(v(11));
    p.inscricaoEstadual = v(12);
    p.razaoSocial = v(13);
    p.logradouro = v(14);
    p.bairro = v(15);
    p.complemento = v(16);
    p.cidade = v(17);
    p.uf = semRetornoWeb(v(18));
    p.cep = semTracoWeb(v(19));
    p.email = v(20);
    p.telefone = v(21);
    p.textoFrete = semRetornoWeb(v(25));
    p.textoTotal = v(26);
    p.formaPagamento = v(30);
    for (int n = kLinhasCabecalhoWeb + 1; n <= pvLinhas.size(); ++n) {
        const QString& l = pvLinhas[n - 1];
        if (l.isEmpty()) continue;
        const QStringList campos = l.split(QLatin1Char('|'));
        if (campos.size() < 4) {
            r.erro = QStringLiteral("A linha %1 do pedido não tem os quatro campos de um item: %2").arg(n).arg(l);
            return r;
        }
        ItemPedidoWeb i;
        i.linha = n;
        i.codigo = valorDaLinha(campos[0]);
        i.textoPreco = campos[2].trimmed();
        i.textoQuantidade = campos[3].trimmed();
        p.itens << i;
    }
    if (p.itens.isEmpty()) {
        r.erro = QStringLiteral("O pedido não tem itens.");
        return r;
    }
    r.ok = true;
    return r;
}

PreviaPedidoWeb previaPedidoWeb(const QStringList& pvLinhas)
{
    auto v = [&](int n) { return valorDaLinha(linhaNumero(pvLinhas, n)); };
    PreviaPedidoWeb r;
    const QString codigo = semRetornoWeb(v(1));
    bool numerico = false;
    const qlonglong numero = codigo.toLongLong(&numerico);
    r.numero = numerico ? QStringLiteral("%1").arg(numero, 5, 10, QLatin1Char('0')) : codigo;
    const QDate d = dataPedidoWeb(v(2));
    r.data = d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : v(2).left(10);
    r.cliente = (v(7).isEmpty() ? v(13) : v(7)).toUpper();
    r.total = v(26).replace(QLatin1Char('.'), QLatin1Char(','));
    r.uf = v(18).toUpper();
    r.formaPagamento = v(30).toUpper();
    return r;
}

QStringList consistirPedidoWeb(PedidoWeb& p)
{
    QStringList f;
    auto falha = [&](bool ok, const QString& texto, const QString& valor) {
        if (!ok) f << texto + valor;
    };
    falha(obrigatorioAte(p.codigo, 30), QStringLiteral("Código do Pedido inválido - "), p.codigo);
    p.data = dataPedidoWeb(p.textoData);
    falha(!p.textoData.isEmpty() && p.data.isValid(), QStringLiteral("Data do Pedido inválida - "), p.textoData);
    falha(obrigatorioAte(p.codigoCliente, 15), QStringLiteral("Código do Cliente inválido - "), p.codigoCliente);
    falha(p.tipo == 1 || p.tipo == 2, QStringLiteral("Tipo de Cliente inválido - "), QString::number(p.tipo));
    if (p.tipo == 1) {
        falha(obrigatorioAte(p.nome, 100), QStringLiteral("Nome do Cliente inválido - "), p.nome);
        falha(obrigatorioAte(p.cpf, 11) && numeroWeb(p.cpf), QStringLiteral("C.P.F. do Cliente inválido - "), p.cpf);
        falha(obrigatorioAte(p.rg, 30), QStringLiteral("R.G. do Cliente inválido - "), p.rg);
    }
    if (p.tipo == 2) {
        falha(obrigatorioAte(p.razaoSocial, 100), QStringLiteral("Razão Social do Cliente inválido - "), p.razaoSocial);
        falha(obrigatorioAte(p.cnpj, 14) && numeroWeb(p.cnpj), QStringLiteral("C.N.P.J. do Cliente inválido - "),
              p.cnpj);
        falha(obrigatorioAte(p.inscricaoEstadual, 30), QStringLiteral("Inscrição Estadual do Cliente inválido - "),
              p.inscricaoEstadual);
    }
    falha(obrigatorioAte(p.email, 200), QStringLiteral("Email do Cliente inválido - "), p.email);
    falha(obrigatorioAte(p.telefone, 50), QStringLiteral("Telefone do Cliente inválido - "), p.telefone);
    falha(obrigatorioAte(p.logradouro, 100), QStringLiteral("Endereço do Cliente inválido - "), p.logradouro);
    falha(p.complemento.size() <= 30, QStringLiteral("Complemento de Endereço do Cliente inválido - "), p.complemento);
    falha(obrigatorioAte(p.cep, 100) && numeroWeb(p.cep), QStringLiteral("Cep de Endereço do Cliente inválido - "),
          p.cep);
    falha(obrigatorioAte(p.bairro, 100), QStringLiteral("Bairro do Cliente inválido - "), p.bairro);
    falha(obrigatorioAte(p.cidade, 100), QStringLiteral("Cidade do Cliente inválido - "), p.cidade);
    // A state the unit does not know is refused: a new one would carry ICMS rates of 0.
    falha(obrigatorioAte(p.uf, 2) && estadoConhecido(p.uf), QStringLiteral("Estado do Cliente inválido - "), p.uf);
    double frete = 0;
    falha(!p.textoFrete.isEmpty() && valorWeb(p.textoFrete, frete), QStringLiteral("Valor do Frete inválido - "),
          p.textoFrete);
    for (ItemPedidoWeb& i : p.itens) {
        i.produtoId = mfVerificarProduto(i.codigo);
        falha(i.produtoId > 0, QStringLiteral("Código do Produto inválido - "), i.codigo);
        falha(precoWeb(i.textoPreco, i.preco), QStringLiteral("Valor do Produto inválido - "), i.textoPreco);
        falha(quantidadeWeb(i.textoQuantidade, i.quantidade), QStringLiteral("Quantidade do Produto inválido - "),
              i.textoQuantidade);
    }
    return f;
}

long mfVerificarProduto(const QString& psCodigo)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT ProdutoID FROM Produto WHERE Codigo = ? AND UnidadeOperacionalID = ? ORDER BY ProdutoID"),
        {psCodigo, qlonglong(ui::servicos().unidadeAtual())});
    return rs.eof() ? 0 : long(rs.campo(0).toLongLong());
}

namespace {

// The store writes Windows-1252, some of its versions UTF-8: a file that is valid UTF-8 and
// holds a byte above ASCII is UTF-8 (Windows-1252 accented text is never valid UTF-8).
QString decodificarPedidoWeb(const QByteArray& bytes)
{
    const bool marca = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArray corpo = marca ? bytes.mid(3) : bytes;
    bool alemAscii = marca;
    for (char c : corpo) alemAscii = alemAscii || (static_cast<unsigned char>(c) & 0x80);
    if (alemAscii) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString texto = utf8.decode(corpo);
        if (!utf8.hasError()) return texto;
    }
    return arquivos::deAnsi(bytes);
}

bool lerTextoPedidoWeb(const QString& psArquivo, QString& texto, QString& erro)
{
    const QFileInfo info(psArquivo);
    if (!info.exists()) {
        erro = QStringLiteral("Arquivo não encontrado: %1").arg(psArquivo);
        return false;
    }
    if (info.isFile() && info.size() > kTamanhoMaximoPedidoWeb) {
        erro = QStringLiteral("O arquivo %1 passa de %2 bytes: não é um pedido.")
                   .arg(psArquivo)
                   .arg(kTamanhoMaximoPedidoWeb);
        return false;
    }
    // Bounded and a regular file alone: a FIFO or a device is refused before it is read.
    QString motivo;
    const std::optional<QByteArray> bytes =
        arquivos::lerArquivoComumLimitado(psArquivo, kTamanhoMaximoPedidoWeb, motivo);
    if (!bytes) {
        erro = QStringLiteral("Não foi possível ler o arquivo %1: %2.").arg(psArquivo, motivo);
        return false;
    }
    texto = decodificarPedidoWeb(*bytes);
    return true;
}

} // namespace

LeituraPedidoWeb msLerArquivo(const QString& psArquivo)
{
    LeituraPedidoWeb r;
    QString texto;
    if (!lerTextoPedidoWeb(psArquivo, texto, r.erro)) return r;
    r = interpretarPedidoWeb(linhasPedidoWeb(texto));
    if (r.ok) r.falhas = consistirPedidoWeb(r.pedido);
    return r;
}

PreviaPedidoWeb msLerDadosPedido(const QString& psArquivo)
{
    QString texto, erro;
    if (!lerTextoPedidoWeb(psArquivo, texto, erro)) return {};
    return previaPedidoWeb(linhasPedidoWeb(texto));
}

QString arquivoErrosPedidoWeb(const QString& psArquivo)
{
    const QFileInfo info(psArquivo);
    return info.dir().filePath(QStringLiteral("Erros_") + info.fileName());
}

bool gravarErrosPedidoWeb(const QString& psArquivo, const QStringList& pvFalhas, QString* psErro)
{
    QString texto;
    for (const QString& f : pvFalhas) texto += f + QStringLiteral("\r\n");
    return arquivos::gravarArquivoAnsiPrivado(arquivoErrosPedidoWeb(psArquivo), texto, psErro);
}

} // namespace produtos
