/*
 * Puts the checks that do not depend on the engine in front of a Fonte, which holds the rows. A
 * Recordset without a source, whether default-made or closed by fechar, counts as empty: eof is
 * true and the counts are 0, while reading a field or moving on throws ErroBD.
 */
#include "platform/db/recordset.h"
#include "platform/db/erro.h"
#include "platform/db/recordset_fonte.h"

namespace db {

namespace {
[[noreturn]] void falharNoRegistro(const QString& texto) { throw ErroBD(TipoErro::Outro, texto); }
} // namespace

// These members are defined here because Fonte is only declared in recordset.h, and unique_ptr
// needs the complete type to delete it.
Recordset::Recordset() = default;
Recordset::Recordset(std::unique_ptr<Fonte> fonte) : fonte_(std::move(fonte)) {}
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

bool Recordset::eof() const { return !fonte_ || fonte_->eof(); }

void Recordset::moveNext()
{
    if (eof()) falharNoRegistro(QStringLiteral("O registro atual está além do fim do conjunto de registros."));
    fonte_->moveNext();
}

void Recordset::moveFirst()
{
    if (fonte_) fonte_->moveFirst();
}

int Recordset::recordCount() const { return fonte_ ? fonte_->recordCount() : 0; }
int Recordset::quantidadeCampos() const { return fonte_ ? fonte_->quantidadeCampos() : 0; }
QString Recordset::nomeCampo(int indice) const { return fonte_ ? fonte_->nomeCampo(indice) : QString(); }
bool Recordset::temCampo(const QString& nome) const { return fonte_ && fonte_->indiceCampo(nome) >= 0; }

Valor Recordset::campo(const QString& nome) const
{
    if (!fonte_) falharNoRegistro(QStringLiteral("O conjunto de registros está fechado."));
    const int i = fonte_->indiceCampo(nome);
    if (i < 0) falharNoRegistro(QStringLiteral("Campo não encontrado: ") + nome);
    return campo(i);
}

// The lookup by name ends here too. eof() is also true without a source, so fonte_ can be used
// once it has passed.
Valor Recordset::campo(int indice) const
{
    if (eof()) falharNoRegistro(QStringLiteral("O registro atual está além do fim do conjunto de registros."));
    if (indice < 0 || indice >= fonte_->quantidadeCampos())
        falharNoRegistro(QStringLiteral("Índice de campo inválido: ") + QString::number(indice));
    return fonte_->campo(indice);
}

void Recordset::fechar() { fonte_.reset(); }

} // namespace db
