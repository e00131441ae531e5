inherited A: T
end
